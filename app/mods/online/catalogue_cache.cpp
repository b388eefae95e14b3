#include "app/mods/online/catalogue_cache.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "app/mods/online/catalogue_index.h"
#include "engine/data/json.h"
#include "engine/files/durable_files.h"
#include "engine/files/file_error.h"

namespace Larkspur::Mods::Online {

namespace {

constexpr const char* IndexFile = "index.json";
constexpr const char* SignatureFile = "index.json.sig";
constexpr const char* MetaFile = "index.meta.json";
constexpr std::uintmax_t MaxSmallFile = 64 * 1024;

// A regular file of at most `limit` bytes, read whole; the type is checked first so that a
// FIFO or a device in the cache never blocks or floods the reader.
std::optional<std::string> ReadBounded(const std::filesystem::path& file, std::uintmax_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || error) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > limit) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Read at the size found, so a 5 MB index takes 5 MB, not a buffer doubled up to it; a
    // file that grew meanwhile is read on to its end, within the limit.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in) {
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad() || bytes.size() > limit) {
        return std::nullopt;
    }
    return bytes;
}

std::string StringMember(const Engine::Json::Value& meta, std::string_view key) {
    const Engine::Json::Value* value = meta.Find(key);
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';  // a header value holds no control character worth keeping
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::optional<CachedIndex> ReadCachedIndex(const std::filesystem::path& folder) {
    auto bytes = ReadBounded(folder / IndexFile, CatalogueIndex::MaxBytes);
    auto signature = ReadBounded(folder / SignatureFile, MaxSmallFile);
    auto metaText = ReadBounded(folder / MetaFile, MaxSmallFile);
    if (!bytes || !signature || !metaText) {
        return std::nullopt;
    }
    CachedIndex cached;
    try {
        const Engine::Json::Value meta = Engine::Json::Parse(*metaText);
        cached.url = StringMember(meta, "url");
        cached.etag = StringMember(meta, "etag");
        cached.lastModified = StringMember(meta, "lastModified");
    } catch (const Engine::Json::ParseError&) {
        return std::nullopt;
    }
    cached.bytes = std::move(*bytes);
    cached.signature = std::move(*signature);
    return cached;
}

void WriteCachedIndex(Engine::DurableFiles& files, const std::filesystem::path& folder,
                      const CachedIndex& cached) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw Engine::FileError("Cannot create the cache folder", folder.string(), error.value());
    }
    files.Replace(folder / SignatureFile, cached.signature);
    files.Replace(folder / IndexFile, cached.bytes);
    files.Replace(folder / MetaFile,
                  "{\"url\": " + Quoted(cached.url) + ", \"etag\": " + Quoted(cached.etag) +
                      ", \"lastModified\": " + Quoted(cached.lastModified) + "}\n");
}

}  // namespace Larkspur::Mods::Online
