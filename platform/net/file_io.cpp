/*
 * Fills a FileIo with thin wrappers over the real system calls. They return each call's result as
 * it is and retry nothing, so short counts and EINTR are left to the caller.
 */
#include "platform/net/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace Larkspur::Platform {

FileIo FileIo::System() {
    FileIo io;
    io.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    io.read = [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); };
    io.write = [](int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); };
    io.copyRange = [](int from, int to, size_t size) {
        // The null offsets make the kernel use and advance both descriptors' own positions, so
        // repeated calls carry on where the last one ended.
        return ::copy_file_range(from, nullptr, to, nullptr, size, 0);
    };
    io.fsync = [](int fd) { return ::fsync(fd); };
    io.close = [](int fd) { return ::close(fd); };
    io.linkUnnamed = [](int fd, const char* path) {
        // linkat with AT_EMPTY_PATH needs a capability; the /proc link works for any user.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW);
    };
    io.rename = [](const char* from, const char* to) { return std::rename(from, to); };
    io.unlink = [](const char* path) { return ::unlink(path); };
    return io;
}

}  // namespace Larkspur::Platform
