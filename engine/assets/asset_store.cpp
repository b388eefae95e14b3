/*
 * Turns asset paths into loaded objects and keeps them, so repeated requests for one path and kind
 * get the same object. Load picks a kind by type or extension, looks in the cache, resolves the
 * path under the assets folder and runs the kind's loader, which gets back to the store through
 * AssetSource. The header readers take a file's bytes and return only size or format, leaving
 * pixels and samples undecoded. Errors from a loader are rewritten here to start with the asset
 * path, and a failed load leaves nothing in the asset cache.
 */
#include "engine/assets/asset_store.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/core/exceptions.h"

namespace Engine {
namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 characters pass through
// untouched.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

// Gives the extension in lower case with its dot, or an empty string: "ui/Icon.PNG" gives ".png".
// A dot before the last slash belongs to a folder, so "v1.2/readme" has none.
std::string ExtensionOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return Lower(std::string(path.substr(dot)));
}

// The caller must ensure that four bytes exist at `at`. Each byte goes through unsigned char
// first, since a plain char of 0x80 or more could be negative and its sign bits would spill over
// the higher bytes.
std::uint32_t BigEndian32(std::string_view b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::uint32_t LittleEndian32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

std::uint16_t LittleEndian16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

PixelSize ReadPngSize(std::string_view bytes) {
    static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    if (bytes.size() < 24 || bytes.substr(0, 8) != signature || bytes.substr(12, 4) != "IHDR") {
        throw AssetError("not a PNG image");
    }
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    // The upper bound keeps both casts to int below from turning negative.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) {
        throw AssetError("PNG image with an invalid size");
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

WavInfo ReadWavInfo(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        throw AssetError("not a WAV file");
    }
    WavInfo info;
    bool haveFormat = false;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    // Walks the chunks, each an 8-byte header (id, then size) and its body. Chunks other than
    // format and data are stepped over.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = LittleEndian32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) {
                throw AssetError("WAV file with a truncated format chunk");
            }
            const std::uint16_t format = LittleEndian16(bytes, body);
            info.channels = LittleEndian16(bytes, body + 2);
            info.sampleRate = static_cast<int>(LittleEndian32(bytes, body + 4));
            byteRate = LittleEndian32(bytes, body + 8);
            // A sample rate above 0x7fffffff has become negative in the cast and is refused here.
            // A zero byte rate must not pass, because the length is found by dividing by it.
            if ((format != 1 && format != 3 && format != 0xFFFE) || info.channels == 0 ||
                info.sampleRate <= 0 || byteRate == 0) {
                throw AssetError("WAV file that is not plain PCM");
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                throw AssetError("WAV file with its data before its format");
            }
            const std::size_t available = bytes.size() - body;
            // The stated size may exceed what the file holds, so only bytes present count. With a
            // byte rate of 176400, 88200 bytes of data last 0.5 seconds.
            const std::size_t dataSize = std::min<std::size_t>(size, available);
            info.lengthSeconds = static_cast<double>(dataSize) / byteRate;
            return info;
        }
        // Chunks are padded to an even size.
        const std::size_t next = body + size + (size & 1u);
        // Where size_t has 32 bits a huge chunk size can wrap the sum; stopping here keeps the
        // walk from going backwards and looping forever.
        if (next <= at) {
            break;
        }
        at = next;
    }
    throw AssetError("WAV file without a data chunk");
}

std::string AssetSource::ReadBytes() const {
    return store.ReadText(path);
}

// The reference points into the store's cache, so it outlives this source.
const Json::Value& AssetSource::ReadJson() const {
    return store.LoadJson(path);
}

const std::filesystem::path& AssetSource::AssetsFolder() const {
    return store.Folder();
}

AssetStore::AssetStore(std::filesystem::path assetsFolder) : folder(std::move(assetsFolder)) {
    RegisterKind<Sprite>("Sprite", {".png"}, [](const AssetSource& source) {
        const PixelSize size = ReadPngSize(source.ReadBytes());
        return std::make_unique<Sprite>(source.Path(), size.width, size.height);
    });
    RegisterKind<AudioClip>("AudioClip", {".wav"}, [](const AssetSource& source) {
        const WavInfo info = ReadWavInfo(source.ReadBytes());
        return std::make_unique<AudioClip>(source.Path(), source.FilePath(), info.lengthSeconds,
                                           info.channels, info.sampleRate);
    });
}

// Type and name must both be unique: KindFor stops at the first matching type, and the name is
// part of the cache key. Extensions may overlap; the kind registered first then wins a lookup by
// extension.
void AssetStore::RegisterKind(AssetKind kind) {
    for (const AssetKind& existing : kinds) {
        if (existing.type == kind.type || existing.name == kind.name) {
            throw std::invalid_argument("Asset kind registered twice: " + kind.name);
        }
    }
    for (std::string& extension : kind.extensions) {
        extension = Lower(extension);
    }
    kinds.push_back(std::move(kind));
}

// Works on the text alone, without looking at the disk, so a path that resolves may still name no
// file.
std::filesystem::path AssetStore::Resolve(std::string_view path) const {
    if (path.empty()) {
        throw AssetError("empty asset path");
    }
    if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        throw AssetError(std::string(path) +
                         ": an asset path is relative to the assets folder and uses '/'");
    }
    std::filesystem::path result = folder;
    std::string_view rest = path;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // A doubled or trailing slash yields an empty part, so "ui//a.png" and "ui/" are both
        // refused.
        if (part.empty() || part == "." || part == "..") {
            throw AssetError(std::string(path) +
                             ": an asset path may not hold empty, '.' or "
                             "'..' parts");
        }
        result /= std::string(part);
        if (slash == std::string_view::npos) {
            break;
        }
        rest = rest.substr(slash + 1);
    }
    return result;
}

std::unique_ptr<std::istream> AssetStore::OpenText(std::string_view path) const {
    const std::filesystem::path file = Resolve(path);
    std::error_code ec;
    // With the error code a failed query gives false instead of throwing a filesystem error, so it
    // is reported as an AssetError too. Folders are refused here as well.
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw AssetError(std::string(path) + ": no such asset file");
    }
    auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!*in) {
        throw AssetError(std::string(path) + ": cannot be read");
    }
    return in;
}

std::string AssetStore::ReadText(std::string_view path) const {
    // Straight into one buffer of the file's size: a stream copy would hold the file twice
    // while it is read.
    const std::unique_ptr<std::istream> in = OpenText(path);
    const std::streamoff size = in->seekg(0, std::ios::end) ? std::streamoff(in->tellg()) : -1;
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    // An empty file passes with size 0 and gives an empty string. A file that yields fewer bytes
    // than measured fails the read and is not returned half filled.
    if (size < 0 || !in->seekg(0) || !in->read(text.data(), size)) {
        throw AssetError(std::string(path) + ": cannot be read");
    }
    return text;
}

const Json::Value& AssetStore::LoadJson(std::string_view path) {
    if (const auto it = json.find(path); it != json.end()) {
        return it->second;
    }
    const std::string text = ReadText(path);
    try {
        // Map entries stay where they are as others are added, so references handed out earlier
        // remain valid. Text that fails to parse is not cached and is read again on the next call.
        auto [it, inserted] = json.emplace(std::string(path), Json::Parse(text));
        return it->second;
    } catch (const Json::ParseError& e) {
        throw AssetError(std::string(path) + ":" + std::to_string(e.Where().line) + ":" +
                         std::to_string(e.Where().column) + ": " + e.what());
    }
}

// An exact type match wins without a look at the path; Load checks the extension afterwards.
// Asking for Asset with "a.png" finds no such type and falls back to the Sprite kind. The pointer
// refers into `kinds`, so registering another kind may invalidate it.
const AssetKind* AssetStore::KindFor(std::string_view path, std::type_index wanted) const {
    for (const AssetKind& kind : kinds) {
        if (kind.type == wanted) {
            return &kind;
        }
    }
    const std::string extension = ExtensionOf(path);
    for (const AssetKind& kind : kinds) {
        if (std::find(kind.extensions.begin(), kind.extensions.end(), extension) !=
            kind.extensions.end()) {
            return &kind;
        }
    }
    return nullptr;
}

Asset& AssetStore::Load(std::string_view path, std::type_index wanted) {
    const AssetKind* kind = KindFor(path, wanted);
    if (kind == nullptr) {
        throw AssetError(std::string(path) + ": no asset kind loads " +
                         (ExtensionOf(path).empty() ? std::string("files without an extension")
                                                    : "'" + ExtensionOf(path) + "' files") +
                         " as " + ReadableTypeName(wanted));
    }
    // The key uses the kind found, not the type asked for, so "a.png" requested as Asset or as
    // Sprite shares the entry "Sprite|a.png".
    const std::string key = kind->name + "|" + std::string(path);
    if (const auto it = loaded.find(key); it != loaded.end()) {
        return *it->second;
    }
    const std::string extension = ExtensionOf(path);
    // Matters for kinds found by type, such as a Sprite requested from "a.wav". A kind with no
    // extensions listed accepts every file.
    if (!kind->extensions.empty() && std::find(kind->extensions.begin(), kind->extensions.end(),
                                               extension) == kind->extensions.end()) {
        throw AssetError(std::string(path) + ": a " + kind->name + " is not loaded from '" +
                         extension + "' files");
    }
    const AssetSource source(*this, std::string(path), Resolve(path));
    std::unique_ptr<Asset> asset;
    try {
        asset = kind->load(source);
    } catch (const AssetError& e) {
        const std::string what = e.what();
        // Errors from ReadText and LoadJson already start with the path.
        throw AssetError(
            what.starts_with(std::string(path) + ":") ? what : std::string(path) + ": " + what);
    } catch (const Json::ParseError& e) {
        throw AssetError(std::string(path) + ":" + std::to_string(e.Where().line) + ":" +
                         std::to_string(e.Where().column) + ": " + e.what());
    } catch (const std::exception& e) {
        throw AssetError(std::string(path) + ": " + e.what());
    }
    // A null must not reach the cache, because a cache hit is dereferenced unchecked.
    if (asset == nullptr) {
        throw AssetError(std::string(path) + ": the " + kind->name + " loader returned nothing");
    }
    Asset& ref = *asset;
    loaded.emplace(key, std::move(asset));
    return ref;
}

}  // namespace Engine
