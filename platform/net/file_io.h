#pragma once

#include <sys/types.h>

#include <functional>

namespace Larkspur::Platform {

// The system calls through which the HTTP client reads local files and writes downloads.
// Production code uses System(); tests replace single calls to inject faults (a full disk on
// the Nth write, a failing flush) without touching a real device. Every call follows the
// POSIX convention: -1 with errno set on failure.
struct FileIo {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* buffer, size_t size)> read;
    std::function<ssize_t(int fd, const void* buffer, size_t size)> write;
    // copy_file_range between the current offsets of two descriptors.
    std::function<ssize_t(int from, int to, size_t size)> copyRange;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    // Gives the unnamed file behind `fd` (made with O_TMPFILE) the name `path`.
    std::function<int(int fd, const char* path)> linkUnnamed;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;

    [[nodiscard]] static FileIo System();
};

}  // namespace Larkspur::Platform
