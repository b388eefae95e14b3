#pragma once

#include "platform/console/console_backends.h"

namespace Larkspur::Platform::Console {

// The console's view of the engine's UI controls: any Selectable (buttons, toggles, text
// fields) is clickable. Its forced click is the control's own Press, the step a pointer click
// on a button or toggle ends in; a text field's takes the focus. The text of an object is
// that of its TextField (what was typed), else of its RichText; `expect text` accepts the
// text as written (markup included) or as it shows. Positions for pointer input come from the
// same rectangles and text layout the renderer and the event system use.
class EngineControls final : public ControlAccess {
public:
    [[nodiscard]] std::optional<Clickable> FindClickable(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<bool> Interactable(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<std::string> Text(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<std::string> VisibleText(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<bool> ToggleIsOn(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<ScrollStanding> ScrollPosition(
        Engine::SceneObject& object) override;
    [[nodiscard]] std::function<void()> FocusTextField(Engine::SceneObject& object) override;
    [[nodiscard]] bool HasFocus(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<int> ShownItemCount(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<Engine::Vector2> Middle(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<Engine::Vector2> LinkPoint(Engine::SceneObject& object,
                                                           std::size_t index,
                                                           std::string& error) override;
    [[nodiscard]] std::optional<Engine::Vector2> PointIn(Engine::SceneObject& object,
                                                         Engine::Vector2 offset) override;
    [[nodiscard]] Engine::SceneObject* ClipperAt(Engine::SceneObject& object,
                                                 Engine::Vector2 point) override;
    [[nodiscard]] Hit HitAt(Engine::SceneObject& root, Engine::Vector2 point) override;
    [[nodiscard]] std::optional<Engine::Color> GraphicColor(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<Engine::Rect> LaidOutRect(Engine::SceneObject& object) override;
    [[nodiscard]] std::optional<std::string> ImagePicture(Engine::SceneObject& object) override;
    // engine_controls_fits.cpp
    [[nodiscard]] std::optional<std::vector<std::string>> TextFitProblems(
        Engine::SceneObject& root) override;
};

}  // namespace Larkspur::Platform::Console
