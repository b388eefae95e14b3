#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>

namespace Larkspur::Mods {

// The packaged add-ons' file names, listed once: one read of the folder instead of a stat per
// catalogue entry, which at thousands of mods was a visible part of the start. An empty
// folder path means no check: every name is taken as packaged. A folder that cannot be read
// lists nothing, so every name is refused as not packaged.
class PackagedAddons {
public:
    explicit PackagedAddons(const std::filesystem::path& folder);

    [[nodiscard]] bool Has(const std::string& name) const {
        return !checked || names.contains(name);
    }

private:
    bool checked;
    std::unordered_set<std::string> names;
};

}  // namespace Larkspur::Mods
