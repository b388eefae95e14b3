#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/console/console_command.h"

namespace Engine {
class Runtime;
}  // namespace Engine

namespace Larkspur::Platform::Console {

// The online catalogue's console words: `catalogue hold`, `catalogue release`, `catalogue
// wait`, `download wait`, `download reach N`, `expect mods N`, `pictures wait` and `expect
// pictures N M`, through the Engine::OnlineCatalogueControl the app binds. Returns what was
// found instead, or nullopt when the command held. `runFrame` runs one frame. Main thread.
[[nodiscard]] std::optional<std::string> RunCatalogueCommand(const Command& command,
                                                             Engine::Runtime& runtime,
                                                             const std::function<void()>& runFrame);

}  // namespace Larkspur::Platform::Console
