#pragma once

#include <string>
#include <string_view>

namespace Larkspur::Mods {

// A localized text about a saved file with its placeholders filled in: "{0}" becomes the name
// of the folder the file is in as a file manager shows it (its last component, such as
// "Herunterladen"), "{1}" the file's own name (such as "garden_snail (2).mcaddon"). Every
// occurrence is replaced; the names are inserted as they are, never read as placeholders.
[[nodiscard]] std::string SavedFileText(std::string_view text, std::string_view savedPath);

}  // namespace Larkspur::Mods
