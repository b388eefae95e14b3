#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The system calls a durable file replacement is made of, behind one seam so tests can make
// any one of them fail. Each returns 0 on success or an errno value.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int Open(const std::filesystem::path& path, int& fd) = 0;  // create/truncate, 0600
    virtual int Write(int fd, const char* data, std::size_t size, std::size_t& written) = 0;
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int SyncDirectory(const std::filesystem::path& directory) = 0;
    virtual int Remove(const std::filesystem::path& path) = 0;
};

// The real calls.
[[nodiscard]] FileOps& SystemFileOps();

// Replaces `path` with `contents` so that a crash at any moment leaves either the old file or
// the new one, never a mix: a temporary file in the same folder, written in full, flushed to
// the disk, renamed over the target, and the folder flushed. On failure the target is
// untouched, the temporary file is removed, and std::system_error says which step failed.
void WriteFileAtomically(FileOps& ops, const std::filesystem::path& path,
                         std::string_view contents);

}  // namespace Engine
