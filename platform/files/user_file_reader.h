#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/file_io.h"

namespace Larkspur::Platform {

// Reads a file of the user's folders whole, as every reader of such a file must: opened
// without waiting (O_NONBLOCK, so a FIFO planted at the name cannot stop the app), checked to
// be a regular file (never a FIFO, a device such as /dev/zero, or a folder), and at most
// `maxBytes` long. A link is followed to what it names, which must pass the same checks.
// None when nothing is at `path`; otherwise throws Engine::FileError naming the path and the
// cause: the errno for a refused or failed open or read, EISDIR for a folder, EINVAL for another
// file that is not a regular one, EOVERFLOW for one over the limit. Any thread.
[[nodiscard]] std::optional<std::string> ReadUserFile(const FileIo& io,
                                                      const std::filesystem::path& path,
                                                      std::size_t maxBytes);

}  // namespace Larkspur::Platform
