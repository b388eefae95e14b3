/*
 * Serves local-file requests in chunks, either into the transfer's memory or through an
 * AtomicFileWriter into a target file. Both functions open the source as a SourceFile and then
 * loop: check for cancellation, move a chunk, set the progress, add the byte count. Each way out
 * finishes the transfer, with the errno of the failure where there is one.
 */
#include "platform/net/local_file_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/file_error.h"
#include "platform/files/atomic_file_writer.h"

namespace Larkspur::Platform {

namespace {

// Small enough that cancellation and progress stay responsive, large enough that the
// per-call cost vanishes against the copy itself.
constexpr std::size_t CopyChunk = std::size_t{8} << 20;
// Used both as the largest single read, 1 MiB, and as the step by which a full buffer grows.
constexpr std::size_t ReadChunk = std::size_t{1} << 20;
constexpr const char* Aborted = "Request aborted";

// Closes the source on every path out.
class SourceFile {
public:
    // Does not report a failed open or check by throwing: it fills failure, and callers must test
    // Ok before they use fd or size. If a check after the open fails, fd stays set and the
    // destructor closes it.
    SourceFile(const FileIo& io, const std::filesystem::path& path) : io(io), name(path.string()) {
        fd = io.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
        if (fd < 0) {
            // Saved first, since building the error may itself change errno.
            const int error = errno;
            failure.emplace("Cannot open", path, error);
            return;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            const int error = errno;
            failure.emplace("Cannot read", path, error);
        } else if (!S_ISREG(info.st_mode)) {
            // A directory can be opened for reading, so only this check catches it. EISDIR is
            // given for other special files too; the text states the real reason.
            failure.emplace("Cannot read", path, EISDIR, "not a regular file");
        } else {
            size = static_cast<std::uint64_t>(info.st_size);
        }
    }
    ~SourceFile() {
        if (fd >= 0) {
            (void)io.close(fd);
        }
    }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    [[nodiscard]] bool Ok() const { return !failure; }

    const FileIo& io;
    std::string name;
    int fd = -1;
    // The size when the file was opened. It serves only for progress and the first buffer; the end
    // of the file is found by reading.
    std::uint64_t size = 0;
    std::optional<Engine::FileError> failure;
};

void FinishWith(Engine::HttpTransfer& transfer, Engine::HttpResult result,
                const Engine::FileError& failure) {
    transfer.Finish(result, failure.what(), failure.ErrorNumber());
}

// Called before the byte count grows, so that a reader who sees the bytes sees the progress.
void ReportProgress(Engine::HttpTransfer& transfer, std::uint64_t done, std::uint64_t size) {
    // An empty file sets no progress, which also avoids dividing by zero.
    if (size > 0) {
        transfer.SetProgress(
            static_cast<float>(static_cast<double>(done) / static_cast<double>(size)));
    }
}

}  // namespace

void RunLocalFileGet(const FileIo& io, const std::filesystem::path& source,
                     Engine::HttpTransfer& transfer) {
    SourceFile file(io, source);
    if (!file.Ok()) {
        FinishWith(transfer, Engine::HttpResult::ConnectionError, *file.failure);
        return;
    }
    // One byte of room beyond the size seen at the start shows the end of the file without
    // a second allocation; a file that is still growing gets more room as it goes.
    std::vector<std::byte> bytes(static_cast<std::size_t>(file.size) + 1);
    std::size_t filled = 0;
    while (true) {
        if (transfer.IsCancelled()) {
            transfer.Finish(Engine::HttpResult::ConnectionError, Aborted);
            return;
        }
        // Reached only if the file holds more than its size at the start. Without the extra room
        // the next read would ask for 0 bytes, get 0 back and look like the end of the file.
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + ReadChunk);
        }
        // A file of 3,000,000 bytes gets a buffer of 3,000,001. Two reads take 1,048,576 bytes
        // each, the third asks for 902,849 and gets 902,848, and the last asks for 1 and gets 0,
        // which ends the loop.
        const std::size_t want = std::min(ReadChunk, bytes.size() - filled);
        const ssize_t n = io.read(file.fd, bytes.data() + filled, want);
        if (n < 0) {
            const int failure = errno;
            if (failure == EINTR) {
                // A signal interrupted the read before any data came. The retry passes the
                // cancellation check again.
                continue;
            }
            FinishWith(transfer, Engine::HttpResult::ConnectionError,
                       Engine::FileError("Cannot read", source, failure));
            return;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
        ReportProgress(transfer, filled, file.size);
        transfer.AddReceived(static_cast<std::uint64_t>(n));
    }
    // Cuts off the spare byte, and more if the file shrank while it was read.
    bytes.resize(filled);
    // Handed over before Finish, so a reader who sees Success finds the data there.
    transfer.SetData(std::move(bytes));
    transfer.Finish(Engine::HttpResult::Success);
}

void RunLocalFileDownload(const FileIo& io, const std::filesystem::path& source,
                          const std::filesystem::path& target, Engine::HttpTransfer& transfer,
                          AtomicFileWriter::Durability durability) {
    SourceFile file(io, source);
    if (!file.Ok()) {
        FinishWith(transfer, Engine::HttpResult::ConnectionError, *file.failure);
        return;
    }
    // Created after the source has been opened, so a missing source fails before anything is done
    // at the target.
    AtomicFileWriter writer(io, target, durability);
    if (!writer.Open()) {
        FinishWith(transfer, Engine::HttpResult::DataProcessingError, *writer.Failure());
        return;
    }
    std::uint64_t total = 0;
    while (true) {
        if (transfer.IsCancelled()) {
            writer.Abort();
            transfer.Finish(Engine::HttpResult::ConnectionError, Aborted);
            return;
        }
        std::size_t copied = 0;
        const auto status = writer.CopyFrom(file.fd, file.name, CopyChunk, copied);
        if (status == AtomicFileWriter::CopyStatus::EndOfSource) {
            break;
        }
        // The side that failed decides the result: a read error counts as a ConnectionError, a
        // write error as a DataProcessingError.
        if (status == AtomicFileWriter::CopyStatus::ReadFailed) {
            writer.Abort();
            FinishWith(transfer, Engine::HttpResult::ConnectionError, *writer.Failure());
            return;
        }
        if (status == AtomicFileWriter::CopyStatus::WriteFailed) {
            writer.Abort();
            FinishWith(transfer, Engine::HttpResult::DataProcessingError, *writer.Failure());
            return;
        }
        // Adds what was really copied, which may be less than CopyChunk.
        total += copied;
        ReportProgress(transfer, total, file.size);
        transfer.AddReceived(copied);
    }
    // Reached only at the end of the source; a cancelled or failed copy never gets to the commit.
    if (!writer.Commit()) {
        FinishWith(transfer, Engine::HttpResult::DataProcessingError, *writer.Failure());
        return;
    }
    transfer.Finish(Engine::HttpResult::Success);
}

}  // namespace Larkspur::Platform
