#include "platform/files/leftover_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <system_error>

#include "platform/files/atomic_file_writer.h"

namespace Larkspur::Platform {

namespace {

bool IsOurs(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    return AtomicFileWriter::IsTemporaryName(entry.path().filename().string()) &&
           entry.is_regular_file(error) && !entry.is_symlink(error);
}

// True when the file at `path` is a regular file that nobody holds and it was removed.
bool RemoveIfAbandoned(const FileIo& io, const std::filesystem::path& path) {
    const int fd = io.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool removed = false;
    struct stat opened {};
    struct stat named {};
    // The lock tells a crashed writer from a live one; the second look makes sure the name
    // still leads to the file that was checked (a live writer may have renamed it since).
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
        removed = io.unlink(path.c_str()) == 0;
    }
    (void)io.close(fd);
    return removed;
}

}  // namespace

std::size_t RemoveLeftoverFiles(const FileIo& io, const std::filesystem::path& folder) {
    std::size_t removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsOurs(entry) && RemoveIfAbandoned(io, entry.path())) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace Larkspur::Platform
