#pragma once

#include "platform/headless/console_backends.h"

namespace Larkspur::Platform::Console {

// The console's view of the engine's UI controls: any Selectable (buttons, toggles) is
// clickable, and its click is the control's own Press, the same step a pointer click ends
// in. The text of an object is that of its RichText; `expect text` accepts the text as
// written (markup included) or as it shows.
class EngineControls final : public ControlAccess {
public:
    [[nodiscard]] std::optional<Clickable> FindClickable(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<bool> Interactable(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<std::string> Text(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<std::string> VisibleText(Engine::SceneObject& object) override;
};

}  // namespace Larkspur::Platform::Console
