#pragma once

#include <string>
#include <string_view>

namespace Larkspur::Platform::Sim {

// The file name a save name is stored under in the user's downloads folder. The app's save
// names put a space before the extension ("Trail Markers .mcaddon"), which a user would see
// in their file manager and which some tools mistake for two words; the spaces right before
// the last dot are dropped ("Trail Markers.mcaddon"). A name without an extension, or one
// whose part before the extension is only spaces (it would become a hidden file), is kept as
// it is. Any thread.
[[nodiscard]] std::string CleanFileName(std::string_view saveName);

}  // namespace Larkspur::Platform::Sim
