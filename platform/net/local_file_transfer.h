#pragma once

#include <filesystem>

#include "engine/services/http_transfer.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_io.h"

namespace Larkspur::Platform {

// Local-file transfers (the packaged assets), run to their end on the calling worker
// thread. A source that is missing, not a regular file or unreadable is a ConnectionError,
// as an unreachable host would be; a target that cannot be written is a DataProcessingError.
// Both check the transfer's cancellation between chunks and finish it, cancelled or not.

// Reads the whole file into the transfer's buffer.
void RunLocalFileGet(const FileIo& io, const std::filesystem::path& source,
                     Engine::HttpTransfer& transfer);

// Copies the file into `target` through an AtomicFileWriter, in kernel-copied chunks, so
// memory use stays flat whatever the size.
void RunLocalFileDownload(const FileIo& io, const std::filesystem::path& source,
                          const std::filesystem::path& target, Engine::HttpTransfer& transfer,
                          AtomicFileWriter::Durability durability);

}  // namespace Larkspur::Platform
