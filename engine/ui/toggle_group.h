#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Engine {

class Toggle;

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
