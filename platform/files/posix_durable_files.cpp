#include "platform/files/posix_durable_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <span>

#include "platform/files/atomic_file_writer.h"
#include "platform/files/leftover_files.h"
#include "platform/files/user_file_reader.h"

namespace Larkspur::Platform {

std::optional<Engine::FileError> PosixDurableFiles::Replace(const std::filesystem::path& path,
                                                            std::string_view contents) {
    // A link a user put there (their settings kept elsewhere) would silently become a plain
    // file; writing through it would write wherever it points. Neither: the user is told.
    // Checked ahead of the write: a link that appears later is replaced by the rename, never
    // followed, so nothing outside the folder is ever written.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        throw Engine::FileError("Cannot replace", path, ELOOP,
                                "it is a symbolic link, which the app neither writes through "
                                "nor replaces (put the file itself there)");
    }
    AtomicFileWriter writer(io, path);
    if (!writer.Open() || !writer.Write(std::as_bytes(std::span(contents))) || !writer.Commit()) {
        throw *writer.Failure();
    }
    return writer.Unconfirmed();
}

std::optional<std::string> PosixDurableFiles::Read(const std::filesystem::path& path,
                                                   std::size_t maxBytes) {
    return ReadUserFile(io, path, maxBytes);
}

std::size_t PosixDurableFiles::RemoveLeftovers(const std::filesystem::path& folder) {
    return RemoveLeftoverFiles(io, folder);
}

}  // namespace Larkspur::Platform
