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

// What an online mod becomes in the catalogue: an ordinary entry whose keys name texts of its
// own (set with Localization::SetRuntimeTexts), so the same templates as for a packaged mod
// make its list item and description page. Made on the catalogue's worker, so that merging
// thousands of them only files them on the main thread.
struct CatalogueEntry {
    using Texts = std::vector<std::pair<std::string, std::string>>;  // by locale code
    ModDescription description;
    // Key and texts: the name, the description's first paragraph (the summary), the rest.
    std::vector<std::pair<std::string, Texts>> texts;
    // The versions note, filed under the key the versions popup reads for the mod's position
    // in the catalogue, which the merge gives it.
    Texts versions;
};

// The entry as the scene's templates read it (the packaged catalogue's members), made when the
// templates take it rather than kept beside the description for every mod.
[[nodiscard]] Engine::Json::Value TemplateEntryOf(const ModDescription& description);

// Takes the mod's texts (they live on in the entry alone, so thousands are held once).
[[nodiscard]] CatalogueEntry MakeCatalogueEntry(OnlineMod& mod);

// A packaged mod's id, which an online mod's id is compared with: its file name without the
// last extension.
[[nodiscard]] std::string PackagedId(std::string_view fileName);

}  // namespace Larkspur::Mods::Online
