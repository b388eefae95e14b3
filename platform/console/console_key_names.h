#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input.h"

namespace Larkspur::Platform::Console {

// The keys `key NAME` presses, by the names people say them ("escape", "shift+left",
// "ctrl+v"); nullopt for a name that is none of them.
[[nodiscard]] std::optional<Engine::Key> KeyNamed(std::string_view name);
// Every name, comma-separated, for messages and help.
[[nodiscard]] std::string KeyNameList();

}  // namespace Larkspur::Platform::Console
