#include "platform/net/local_file_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/atomic_file_writer.h"

namespace Larkspur::Platform {

namespace {

// Small enough that cancellation and progress stay responsive, large enough that the
// per-call cost vanishes against the copy itself.
constexpr std::size_t CopyChunk = std::size_t{8} << 20;
constexpr std::size_t ReadChunk = std::size_t{1} << 20;
constexpr const char* Aborted = "Request aborted";

// Closes the source on every path out.
class SourceFile {
public:
    SourceFile(const FileIo& io, const std::filesystem::path& path) : io(io), name(path.string()) {
        fd = io.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
        if (fd < 0) {
            const int failure = errno;
            error = "Cannot open " + name + ": " + std::strerror(failure);
            return;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            const int failure = errno;
            error = "Cannot read " + name + ": " + std::strerror(failure);
        } else if (!S_ISREG(info.st_mode)) {
            error = "Cannot read " + name + ": not a regular file";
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

    [[nodiscard]] bool Ok() const { return error.empty(); }

    const FileIo& io;
    std::string name;
    int fd = -1;
    std::uint64_t size = 0;
    std::string error;
};

// Called before the byte count grows, so that a reader who sees the bytes sees the progress.
void ReportProgress(Engine::HttpTransfer& transfer, std::uint64_t done, std::uint64_t size) {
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
        transfer.Finish(Engine::HttpResult::ConnectionError, file.error);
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
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() + ReadChunk);
        }
        const std::size_t want = std::min(ReadChunk, bytes.size() - filled);
        const ssize_t n = io.read(file.fd, bytes.data() + filled, want);
        if (n < 0) {
            const int failure = errno;
            if (failure == EINTR) {
                continue;
            }
            transfer.Finish(Engine::HttpResult::ConnectionError,
                            "Cannot read " + file.name + ": " + std::strerror(failure));
            return;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
        ReportProgress(transfer, filled, file.size);
        transfer.AddReceived(static_cast<std::uint64_t>(n));
    }
    bytes.resize(filled);
    transfer.SetData(std::move(bytes));
    transfer.Finish(Engine::HttpResult::Success);
}

void RunLocalFileDownload(const FileIo& io, const std::filesystem::path& source,
                          const std::filesystem::path& target, Engine::HttpTransfer& transfer,
                          AtomicFileWriter::Durability durability) {
    SourceFile file(io, source);
    if (!file.Ok()) {
        transfer.Finish(Engine::HttpResult::ConnectionError, file.error);
        return;
    }
    AtomicFileWriter writer(io, target, durability);
    if (!writer.Open()) {
        transfer.Finish(Engine::HttpResult::DataProcessingError, writer.Error());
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
        if (status == AtomicFileWriter::CopyStatus::ReadFailed) {
            writer.Abort();
            transfer.Finish(Engine::HttpResult::ConnectionError, writer.Error());
            return;
        }
        if (status == AtomicFileWriter::CopyStatus::WriteFailed) {
            writer.Abort();
            transfer.Finish(Engine::HttpResult::DataProcessingError, writer.Error());
            return;
        }
        total += copied;
        ReportProgress(transfer, total, file.size);
        transfer.AddReceived(copied);
    }
    if (!writer.Commit()) {
        transfer.Finish(Engine::HttpResult::DataProcessingError, writer.Error());
        return;
    }
    transfer.Finish(Engine::HttpResult::Success);
}

}  // namespace Larkspur::Platform
