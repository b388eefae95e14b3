#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "app/mods/mod_description.h"
#include "engine/data/json.h"
#include "engine/scene/reflect.h"

namespace Larkspur::Mods {

class PackagedAddons;

// The catalogue: the authored, read-only lists of mods and sub-mods. A mod's id is its
// position in `data`, a sub-mod's its position in `subMods`; lookups are direct index
// accesses. Loaded once with the scene; the online catalogue appends its mods after the
// packaged ones while the app runs (main thread), so ids never change once given.
class ModDescriptionsSO : public Engine::Asset {
public:
    ModDescriptionsSO() = default;
    ModDescriptionsSO(std::vector<ModDescription> data, std::vector<ModDescription> subMods)
        : data(std::move(data)), subMods(std::move(subMods)) {}

    // Both throw std::out_of_range for an id outside 0 to count - 1; no clamping, no fallback.
    [[nodiscard]] const ModDescription& GetByID(int id) const;
    [[nodiscard]] const ModDescription& GetSubModByID(int id) const;

    [[nodiscard]] const std::vector<ModDescription>& Data() const { return data; }
    // Adds a mod at the end: its id is the count before the call. Main thread.
    void Append(ModDescription entry) { data.push_back(std::move(entry)); }
    // Room for `more` entries, before appending many.
    void Reserve(std::size_t more) { data.reserve(data.size() + more); }
    [[nodiscard]] const std::vector<ModDescription>& SubMods() const { return subMods; }

    // Builds the catalogue from its data file (assets/catalogue.json):
    //   { "data": [ENTRY, ...], "subMods": [ENTRY, ...] }
    //   ENTRY = { "fileName": "prefix_name.ext", "titleKey": "...", "summaryKey": "...",
    //             "paragraphKeys": ["...", ...], "picture": "art/..." }
    // "fileName" is required: a plain file name (no folders, "." or "..") that gives a save
    // name (GetSaveName) and, unless `packagedAddons` is empty, names a file in that folder.
    // The other entry members are optional strings (a list of strings for "paragraphKeys");
    // "subMods" may be absent. Unknown members are refused so a misspelt key is not silently
    // ignored. Throws Engine::Json::ParseError naming the JSON path and line of the first
    // fault.
    [[nodiscard]] static ModDescriptionsSO FromJson(
        const Engine::Json::Value& root, const std::filesystem::path& packagedAddons = {});
    // The same, with the packaged add-ons already listed.
    [[nodiscard]] static ModDescriptionsSO FromJson(const Engine::Json::Value& root,
                                                    const PackagedAddons& packaged);
    [[nodiscard]] static ModDescriptionsSO FromJsonText(std::string_view text);

private:
    std::vector<ModDescription> data;
    std::vector<ModDescription> subMods;
};

}  // namespace Larkspur::Mods
