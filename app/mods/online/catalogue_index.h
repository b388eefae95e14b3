#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Larkspur::Mods::Online {

// A file the index describes: where it is, how many bytes it has, and their SHA-256.
struct IndexedFile {
    std::string url;
    std::uint64_t size = 0;
    std::array<std::uint8_t, 32> sha256{};
};

// One language's texts of an online mod.
struct ModTexts {
    std::string code;  // a locale code of the app ("en", "zh-Hans")
    std::string name;
    std::string description;
    std::string versions;  // the note on the game versions the mod suits
};

// One entry of the online catalogue (docs/catalogue-format.md).
struct OnlineMod {
    std::string id;
    std::string fileName;
    IndexedFile addon;
    IndexedFile picture;
    std::string added;            // YYYY-MM-DD
    std::vector<ModTexts> texts;  // English first, then the others in the index's order
};

// The whole index, as read from its exact bytes.
struct CatalogueIndex {
    static constexpr std::int64_t FormatVersion = 1;
    static constexpr std::size_t MaxBytes = 16 * 1024 * 1024;
    static constexpr std::size_t MaxEntries = 50000;

    std::uint64_t serial = 0;
    std::vector<OnlineMod> mods;
};

// Why an index was refused, in words for the one log line that says so.
class CatalogueIndexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads an index from its bytes; strict and all or nothing, as the packaged catalogue is:
// more than MaxBytes, text that is not UTF-8 JSON, an unknown formatVersion, more than
// MaxEntries mods, a missing or mistyped member, an unknown member, an id that is not 1 to 64
// of [A-Za-z0-9._-] or is there twice, a file name that is not a plain name or gives no save
// name, a URL that is not https (plain http only to a loopback address), a size of 0, a
// SHA-256 that is not 64 hex digits, a date that is not YYYY-MM-DD, or no English texts
// throws CatalogueIndexError naming the place. Texts of a language code the app does not
// know (`knownCodes`) are left out: a newer index may speak more languages than this app.
// Any thread.
[[nodiscard]] CatalogueIndex ParseCatalogueIndex(std::string_view bytes,
                                                 const std::vector<std::string>& knownCodes);

// 64 hex digits to 32 bytes; false when the text is not that.
[[nodiscard]] bool ParseSha256Hex(std::string_view hex, std::array<std::uint8_t, 32>& out);

}  // namespace Larkspur::Mods::Online
