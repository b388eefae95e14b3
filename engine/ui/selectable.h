#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

class Graphic;
class Input;

// The base of the controls a user presses. `interactable` off makes the control ignore
// presses (the window draws it disabled); `IsPressed` is true between a pointer's press on it
// and the release, for the pressed look. Main thread only.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    ~Selectable() override;

    [[nodiscard]] bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled and on an object active in the hierarchy.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return pressed; }

    // What the control does when clicked (by a pointer or by the console); nothing unless
    // IsInteractable().
    virtual void Press() = 0;

    // For a control that takes typed text: while it has the keyboard focus and is
    // interactable, the navigator hands it each frame's input before reading its own keys, so
    // a key the control takes (Input::TakeKeyDown) neither moves the focus nor goes back.
    virtual void OnFocusedInput(Input& input) { (void)input; }
    // The keyboard focus came to this control (true) or left it (false).
    virtual void OnFocusChanged(bool focused) { (void)focused; }

    // The graphic the window tints for the control's states; may be null.
    [[nodiscard]] Graphic* TargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(Graphic* value) {
        targetGraphic = value;
        LooksChanged();
    }

    // False once the control is gone: work queued for a later frame checks it first.
    [[nodiscard]] std::shared_ptr<const bool> AliveToken() const { return alive; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    void Reflect(Reflector& reflector) override;

protected:
    void OnDisable() override;

private:
    bool interactable = true;
    bool pressed = false;
    Graphic* targetGraphic = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Engine
