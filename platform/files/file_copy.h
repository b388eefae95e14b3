#pragma once

#include <filesystem>
#include <optional>

#include "engine/files/file_error.h"

#include "platform/files/file_io.h"

namespace Larkspur::Platform {

struct SavedFile {
    std::filesystem::path path;  // where the copy was saved
    // Set when the copy is whole under its name but the disk did not confirm that it
    // survives a power cut (see AtomicFileWriter::Unconfirmed): a warning, not a failure.
    std::optional<Engine::FileError> unconfirmed;
};

// Copies the regular file `source` into a new file that never replaces one already there:
// `target` when that name is free, else the next free "name (2).ext" (see
// AtomicFileWriter::CommitAsNew), written whole and flushed before it gets its name. Returns
// where it was saved. Throws Engine::FileError (the path and the cause) when the source
// cannot be read or the copy cannot be written; nothing is left behind then. The target's
// folder must exist. Any thread.
[[nodiscard]] SavedFile CopyToNewFile(const FileIo& io, const std::filesystem::path& source,
                                      const std::filesystem::path& target);

}  // namespace Larkspur::Platform
