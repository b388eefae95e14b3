#pragma once

#include "engine/files/durable_files.h"
#include "platform/files/file_io.h"

namespace Larkspur::Platform {

// Engine::DurableFiles on the POSIX calls of a FileIo: Replace writes through an
// AtomicFileWriter (flushed), Read is ReadUserFile, RemoveLeftovers is RemoveLeftoverFiles. The
// FileIo must outlive this. Any thread.
class PosixDurableFiles final : public Engine::DurableFiles {
public:
    explicit PosixDurableFiles(const FileIo& io) : io(io) {}

    std::optional<Engine::FileError> Replace(const std::filesystem::path& path,
                                             std::string_view contents) override;
    std::optional<std::string> Read(const std::filesystem::path& path,
                                    std::size_t maxBytes) override;
    std::size_t RemoveLeftovers(const std::filesystem::path& folder) override;

private:
    const FileIo& io;
};

}  // namespace Larkspur::Platform
