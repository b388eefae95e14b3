#pragma once

#include <filesystem>

#include "platform/files/file_io.h"

namespace Larkspur::Platform {

// Copies the regular file `source` into a new file that never replaces one already there:
// `target` when that name is free, else the next free "name (2).ext" (see
// AtomicFileWriter::CommitAsNew), written whole and flushed before it gets its name. Returns
// the path it was saved as. Throws Engine::FileError (the path and the cause) when the source
// cannot be read or the copy cannot be written; nothing is left behind then. The target's
// folder must exist. Any thread.
[[nodiscard]] std::filesystem::path CopyToNewFile(const FileIo& io,
                                                  const std::filesystem::path& source,
                                                  const std::filesystem::path& target);

}  // namespace Larkspur::Platform
