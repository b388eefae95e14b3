#pragma once

#include <string>
#include <vector>

namespace Larkspur::Mods {

// One catalogue entry: an add-on file packaged in the assets' "/addons/" folder. The texts and
// picture keys are what the authored description screen and list item of the mod show; the
// code reads only the file name. Plain data, never written by code.
struct ModDescription {
    ModDescription() = default;
    // Implicit, so a list of entries reads as a list of file names.
    ModDescription(std::string fileName) : fileName(std::move(fileName)) {}

    std::string fileName;
    std::string titleKey;
    std::string summaryKey;
    std::vector<std::string> paragraphKeys;
    std::string picture;
    // Set for a mod of the online catalogue (never read from the packaged catalogue).
    bool online = false;
    // When an online mod was published, "YYYY-MM-DD"; empty for a packaged mod. The list's
    // newest-first order reads it.
    std::string date;

    [[nodiscard]] const std::string& GetFileName() const { return fileName; }

    // The name under which the manual install hands the file to the game plug-in: the text
    // after the first underscore, with one space in front of its last dot
    // ("ab_Name.old.ext" gives "Name.old .ext"). Throws std::out_of_range when the name has no
    // underscore, starts with one, or has no dot after it.
    [[nodiscard]] std::string GetSaveName() const;
};

// The key of mod `id`'s note on the game versions it suits: mod 0 reads "versions_1".
[[nodiscard]] std::string VersionsKeyOf(int id);

}  // namespace Larkspur::Mods
