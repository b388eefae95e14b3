#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/file_error.h"

namespace Engine {

// The one way the app's own files reach the disk, and are read back from the user's folders. The
// engine holds only this interface; the platform implements it on its system calls (and tests
// inject faults there).
//
// Any thread; calls on different files do not interfere, and two processes may write the
// same file at once (the last replacement wins, whole).
class DurableFiles {
public:
    virtual ~DurableFiles() = default;

    // Replaces `path` with `contents`, so that a reader in this or another process sees the
    // earlier file or the new one, whole, and a crash or power cut at any moment leaves one of
    // the two: a temporary file of this app's own in the same folder, that no planted link
    // can redirect, written in full, flushed to the disk, renamed over the target, and the
    // folder flushed. The replaced file's permissions are kept. A symbolic link at `path` is
    // neither written through nor replaced: that is a failure (ELOOP) the user can act on.
    // The folder must exist. On failure throws Engine::FileError (the path and the cause);
    // the target is then as it was and no temporary file is left. Once the new file has its
    // name the replacement has succeeded: if the disk then did not confirm that it survives
    // a power cut (the folder flush failed), the reason is returned, for a warning.
    virtual std::optional<FileError> Replace(const std::filesystem::path& path,
                                             std::string_view contents) = 0;

    // Reads a file of the user's folders whole: a regular file only (never a FIFO or a
    // device, opened so that it cannot block), at most `maxBytes` long. None when there is
    // no file at `path`; throws Engine::FileError (the path and the cause) when it cannot be
    // read, is not a regular file or is larger.
    [[nodiscard]] virtual std::optional<std::string> Read(const std::filesystem::path& path,
                                                          std::size_t maxBytes) = 0;

    // Removes what a killed run of this app left in `folder`: its temporary files only
    // (recognised by their name, regular files only, never one a live writer holds), so links
    // and the user's own files are left alone. Returns how many were removed; a missing
    // folder has none.
    virtual std::size_t RemoveLeftovers(const std::filesystem::path& folder) = 0;
};

}  // namespace Engine
