#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Larkspur::Platform::Desktop {

// The game's add-on files and the MIME types the app's shared-mime-info package
// (packaging/org.larkspur.addons.xml) gives them. The package and this table name the same
// types; a launcher of the game registers for them in its .desktop entry.
struct AddonFileType {
    std::string_view extension;  // with its dot
    std::string_view mimeType;
};

inline constexpr std::array<AddonFileType, 3> AddonFileTypes = {{
    {".mcaddon", "application/x-mcaddon"},
    {".mcpack", "application/x-mcpack"},
    {".mcworld", "application/x-mcworld"},
}};

// The add-on type of a file by its extension (compared without regard to case), or none.
[[nodiscard]] std::optional<std::string_view> AddonMimeType(std::string_view path);

}  // namespace Larkspur::Platform::Desktop
