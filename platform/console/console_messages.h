#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"
#include "platform/console/console.h"

// The wording the console's failures share, so that every command says things alike.
namespace Larkspur::Platform::Console {

[[nodiscard]] std::optional<Failure> Found(std::string text);
[[nodiscard]] std::string Quoted(std::string_view text);
// The items joined with ", ".
[[nodiscard]] std::string List(const std::vector<std::string>& items);
// Why an object is not active in the hierarchy: the topmost inactive object on its way up.
[[nodiscard]] std::string InactiveReason(const Engine::SceneObject& object);

}  // namespace Larkspur::Platform::Console
