#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Larkspur::Platform {

// The packaged setting of the online catalogue: "online-catalogue.json" in the assets,
//   { "url": "https://...", "publicKey": "64 hex digits" }
// The url is empty in this repository, so a fresh build is the offline app; assets without
// the file have no online catalogue either, unless the options give a URL and a key.
inline constexpr std::string_view CatalogueSettingsFile = "online-catalogue.json";

struct CatalogueSettings {
    std::string url;        // empty: no online catalogue
    std::string publicKey;  // 32 bytes
};

// The packaged setting, with `url` and the key in `keyFile` (64 hex digits, spaces and line
// breaks around them allowed) over it where given. Throws std::runtime_error naming the file
// and what is wrong with it: a run never starts on a key it could not read.
[[nodiscard]] CatalogueSettings ReadCatalogueSettings(
    const std::filesystem::path& assetsFolder, const std::optional<std::string>& url,
    const std::optional<std::filesystem::path>& keyFile);

}  // namespace Larkspur::Platform
