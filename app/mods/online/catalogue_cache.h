#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class DurableFiles;
}  // namespace Engine

namespace Larkspur::Mods::Online {

// The last good index, its signature, and what the server said of it (for a conditional
// GET), kept in the cache folder: "index.json", "index.json.sig" and "index.meta.json". Each
// is replaced whole through the durable-file layer; the index and its signature are checked
// together when read, so a pair torn by a crash between the two writes is simply refused.
struct CachedIndex {
    std::string bytes;
    std::string signature;
    std::string url;  // the URL it came from: its validators mean nothing for another
    std::string etag;
    std::string lastModified;
};

// None when the folder holds no complete entry (a missing file, one that is not a regular
// file of at most the index's limit, or unreadable meta). Any thread.
[[nodiscard]] std::optional<CachedIndex> ReadCachedIndex(const std::filesystem::path& folder);

// Creates the folder when missing, then replaces the signature, the index and the meta, in
// that order. Throws Engine::FileError (the path and the cause). Any thread.
void WriteCachedIndex(Engine::DurableFiles& files, const std::filesystem::path& folder,
                      const CachedIndex& cached);

}  // namespace Larkspur::Mods::Online
