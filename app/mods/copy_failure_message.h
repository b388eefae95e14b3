#pragma once

#include <exception>
#include <string_view>

namespace Larkspur::Mods {

// The universal message (a key of "Translations") that tells the user why an add-on could
// not be copied into the private folder: "msg_copy_no_space", "msg_copy_no_permission",
// "msg_copy_missing" for those file faults (Engine::FileError), "msg_copy_failed" for any
// other failure.
[[nodiscard]] std::string_view CopyFailureMessageKey(const std::exception& failure);

}  // namespace Larkspur::Mods
