#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/mods/mod_description.h"
#include "app/mods/online/catalogue_index.h"
#include "engine/data/json.h"

namespace Larkspur::Mods::Online {

// Online add-ons live apart from packaged ones in the private folder: their local name is
// the index's file name behind this prefix, which holds no underscore, so the save name
// stays the one the index's name gives.
inline constexpr std::string_view LocalNamePrefix = "online-";
// The picture an online entry shows until its own has arrived.
inline constexpr std::string_view PlaceholderPicture = "art/online_placeholder.png";

// What an online mod becomes in the catalogue at position `modId`: an ordinary entry whose
// keys name texts of its own (set with Localization::SetRuntimeTexts), so the same templates
// as for a packaged mod make its list item and description page.
struct CatalogueEntry {
    ModDescription description;
    // Key and texts by locale code: the name, the description's first paragraph (the summary),
    // the rest of it, and the versions note under the key the versions popup reads for modId.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> texts;
    // The entry as the templates read it (the packaged catalogue's members).
    Engine::Json::Value templateEntry;
};

[[nodiscard]] CatalogueEntry MakeCatalogueEntry(const OnlineMod& mod, int modId);

// A packaged mod's id, which an online mod's id is compared with: its file name without the
// last extension.
[[nodiscard]] std::string PackagedId(std::string_view fileName);

}  // namespace Larkspur::Mods::Online
