#pragma once

#include <sys/types.h>

#include <functional>

namespace Larkspur::Platform {

// The system calls through which the app reads packaged files and writes its own (the
// preferences, private copies, downloads and saved add-ons). Production code uses System();
// tests replace single calls to inject faults (a full disk on the Nth write, a failing flush)
// without touching a real device. Every call follows the POSIX convention: -1 with errno set
// on failure.
struct FileIo {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* buffer, size_t size)> read;
    std::function<ssize_t(int fd, const void* buffer, size_t size)> write;
    // copy_file_range between the current offsets of two descriptors.
    std::function<ssize_t(int from, int to, size_t size)> copyRange;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    // Gives the unnamed file behind `fd` (made with O_TMPFILE) the name `path`; fails with
    // EEXIST when that name is taken, whatever it names.
    std::function<int(int fd, const char* path)> linkUnnamed;
    std::function<int(const char* from, const char* to)> rename;
    // Renames only when `to` does not exist (EEXIST otherwise), in one step, so that a file
    // that appears meanwhile is never replaced.
    std::function<int(const char* from, const char* to)> renameNoReplace;
    std::function<int(const char* path)> unlink;
    // Flushes a folder's entries (the names made or renamed in it) to the disk.
    std::function<int(const char* folder)> syncFolder;

    [[nodiscard]] static FileIo System();
};

// A descriptor opened through a FileIo, closed through it on every path out.
struct OwnedDescriptor {
    OwnedDescriptor(const FileIo& calls, int descriptor) : io(calls), fd(descriptor) {}
    ~OwnedDescriptor() {
        if (fd >= 0) {
            (void)io.close(fd);
        }
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;

    const FileIo& io;
    int fd;
};

}  // namespace Larkspur::Platform
