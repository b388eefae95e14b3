#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace Larkspur::Platform::Desktop {

// One face: its file and its number within it (a .ttc collection holds several).
struct FontFile {
    std::filesystem::path path;
    int index = 0;
};
// A family's faces by style: regular, bold, italic, bold italic.
using FontFamilyFiles = std::array<FontFile, 4>;

// Each family's faces as fontconfig lists them, the desktop's own record of the installed
// fonts, so the app finds its families wherever a distribution puts them. A style the family
// lacks (the italic of an upright family) has an empty path, for the caller to stand in for;
// a family that is not installed has four. Fontconfig is asked once for all of them.
[[nodiscard]] std::vector<FontFamilyFiles> FindFontFamilies(const std::vector<std::string>& names);

}  // namespace Larkspur::Platform::Desktop
