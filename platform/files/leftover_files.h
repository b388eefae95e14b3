#pragma once

#include <cstddef>
#include <filesystem>

#include "platform/files/file_io.h"

namespace Larkspur::Platform {

// Removes the temporary files that a killed run left in `folder`: regular files whose name is
// exactly one AtomicFileWriter makes (IsTemporaryName) and that no writer holds locked. A writer of
// another instance sharing the folder keeps its lock until its file has its final name, so
// its work in progress is never taken; links of any kind, other hidden files and the user's
// files are never touched. Not recursive. Returns how many were removed; a missing or
// unreadable folder has none.
std::size_t RemoveLeftoverFiles(const FileIo& io, const std::filesystem::path& folder);

}  // namespace Larkspur::Platform
