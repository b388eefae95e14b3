#include "platform/files/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace Larkspur::Platform {

namespace {

int RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return -1;
    }
    // File systems without the flag: a hard link is made only where no name is, and the
    // temporary name goes afterwards. Still one step as far as the new name is concerned.
    if (::link(from, to) != 0) {
        return -1;
    }
    return ::unlink(from);
}

int SyncFolder(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const int result = ::fsync(fd);
    const int failure = errno;
    ::close(fd);
    errno = failure;
    return result;
}

}  // namespace

FileIo FileIo::System() {
    FileIo io;
    io.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    io.read = [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); };
    io.write = [](int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); };
    io.copyRange = [](int from, int to, size_t size) {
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
    io.renameNoReplace = RenameNoReplace;
    io.unlink = [](const char* path) { return ::unlink(path); };
    io.syncFolder = SyncFolder;
    return io;
}

}  // namespace Larkspur::Platform
