#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace Engine {

// The one way the app's own files reach the disk. The engine holds only this interface; the
// platform implements it on its system calls (and tests inject faults there).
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
    // folder flushed. The folder must exist. On failure throws Engine::FileError (the path
    // and the cause); the target is then as it was, unless only the final folder flush
    // failed, and no temporary file is left.
    virtual void Replace(const std::filesystem::path& path, std::string_view contents) = 0;

    // Removes what a killed run of this app left in `folder`: its temporary files only
    // (recognised by their name, regular files only, never one a live writer holds), so links
    // and the user's own files are left alone. Returns how many were removed; a missing
    // folder has none.
    virtual std::size_t RemoveLeftovers(const std::filesystem::path& folder) = 0;
};

}  // namespace Engine
