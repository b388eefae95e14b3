#include "app/mods/mod_description.h"

#include <stdexcept>
#include <string>

namespace Larkspur::Mods {

std::string ModDescription::GetSaveName() const {
    // Step 1: drop the first two characters.
    if (fileName.size() < 2) {
        throw std::out_of_range("GetSaveName: file name '" + fileName + "' is too short");
    }
    std::string name = fileName.substr(2);
    // Step 2: drop the first p - 1 characters of that, p being the first underscore of the
    // full name; so the result starts right after the underscore.
    const std::size_t underscore = fileName.find('_');
    if (underscore == std::string::npos) {
        throw std::out_of_range("GetSaveName: file name '" + fileName + "' has no underscore");
    }
    if (underscore == 0) {
        throw std::out_of_range("GetSaveName: file name '" + fileName +
                                "' starts with an underscore");
    }
    name.erase(0, underscore - 1);
    // Step 3: one space in front of the last dot.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        throw std::out_of_range("GetSaveName: file name '" + fileName +
                                "' has no dot after its underscore");
    }
    return name.substr(0, dot) + " " + name.substr(dot);
}

std::string VersionsKeyOf(int id) {
    // Widened first: the id is shifted by one, and no id may overflow on the way.
    return "versions_" + std::to_string(static_cast<long long>(id) + 1);
}

}  // namespace Larkspur::Mods
