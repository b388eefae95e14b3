#pragma once

#include <vector>

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace Engine {

class ToggleGroup;

// A toggle and the group it may join are one idea: each needs the other's definition (the
// toggle asks its group on every change; the group switches its toggles), so both live here.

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

// Keeps at most one of its toggles on. Without `allowSwitchOff`, the one that is on cannot be
// clicked off, and when the group is enabled with none on, its first toggle is switched on
// (with more than one on, all but the first are switched off). Toggles join and leave through
// Toggle::SetGroup; the group lists them in the order they joined. Main thread only.
class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;

    [[nodiscard]] bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    [[nodiscard]] const std::vector<Toggle*>& Toggles() const { return toggles; }
    // The toggles that are on, in joining order; the first of them, or null.
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] Toggle* FirstActiveToggle() const;
    [[nodiscard]] bool AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

    // Switches every other toggle of the group off (notifying when asked).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void SetAllTogglesOff(bool sendCallback = true);
    // Restores the group's rule after toggles were set from outside.
    void EnsureValidState();

    void Reflect(Reflector& reflector) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

    bool allowSwitchOff = false;
    std::vector<Toggle*> toggles;
};

}  // namespace Engine
