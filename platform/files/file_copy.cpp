/*
 * Copies a file by feeding an open source descriptor to an AtomicFileWriter in chunks until the
 * source ends, then committing under a free name. Writer failures are rethrown as exceptions, and
 * the writer's destructor then removes the temporary file.
 */
#include "platform/files/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "engine/files/file_error.h"
#include "platform/files/atomic_file_writer.h"

namespace Larkspur::Platform {

namespace {

constexpr std::size_t CopyChunk = std::size_t{8} << 20;

// Closes the descriptor on every path out.

}  // namespace

SavedFile CopyToNewFile(const FileIo& io, const std::filesystem::path& source,
                        const std::filesystem::path& target) {
    OwnedDescriptor in{io, io.open(source.c_str(), O_RDONLY | O_CLOEXEC, 0)};
    if (in.fd < 0) {
        throw Engine::FileError("Cannot open", source, errno);
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) {
        throw Engine::FileError("Cannot read", source, errno);
    }
    // Checked on the open descriptor, so the answer holds for the very file that is read below.
    if (!S_ISREG(info.st_mode)) {
        throw Engine::FileError("Cannot read", source, EISDIR, "not a regular file");
    }
    AtomicFileWriter writer(io, target);
    if (!writer.Open()) {
        throw *writer.Failure();
    }
    // A call may copy less than CopyChunk, so only EndOfSource ends the loop: 20 MiB takes at
    // least three copying calls and one more that finds the end.
    for (;;) {
        std::size_t copied = 0;
        const auto status = writer.CopyFrom(in.fd, source.string(), CopyChunk, copied);
        if (status == AtomicFileWriter::CopyStatus::EndOfSource) {
            break;
        }
        if (status != AtomicFileWriter::CopyStatus::Copied) {
            throw *writer.Failure();
        }
    }
    if (!writer.CommitAsNew()) {
        throw *writer.Failure();
    }
    return {writer.SavedAs(), writer.Unconfirmed()};
}

}  // namespace Larkspur::Platform
