#pragma once

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace Engine {

class ToggleGroup;

// An on/off switch. A click flips it while it is interactable, except that a toggle that is
// on in a group that does not allow switching off stays on. Every change of the state
// invokes `onValueChanged` with the new state (SetIsOnWithoutNotify changes it quietly).
// In a group, switching a toggle on first switches the group's other toggles off (each
// notifying), then notifies for this one, so listeners see at most one toggle on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    ~Toggle() override;

    [[nodiscard]] bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    [[nodiscard]] ListenerList<bool>& OnValueChanged() { return onValueChanged; }

    [[nodiscard]] ToggleGroup* Group() const { return group; }
    // Leaves the old group and joins the new one (null: none). A toggle that is on and
    // active joining a group switches the group's other toggles off.
    void SetGroup(ToggleGroup* value);

    // The graphic shown while the toggle is on (the check mark); may be null.
    [[nodiscard]] Graphic* CheckGraphic() const { return checkGraphic; }

    void Press() override;
    void OnPointerClick(const PointerEventData& data) override;

    void Reflect(Reflector& reflector) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);

    bool isOn = false;
    ListenerList<bool> onValueChanged;
    ToggleGroup* group = nullptr;
    Graphic* checkGraphic = nullptr;
};

}  // namespace Engine
