#pragma once

#include <vector>

#include "engine/core/listener_list.h"
#include "engine/scene/component.h"

namespace Engine {
class Toggle;
class ToggleGroup;
}  // namespace Engine

namespace Larkspur::UI::Utils {

// Binds a list of toggles to the toggle group on its own object (at most one on) and reports,
// through onActiveTogglesChanged, the toggle just switched on; switching one off without
// another on reports nothing. The toggles are bound while the component is enabled.
//
// Unbinding clears every run-time value-changed listener of each toggle (not only this
// component's) and takes it out of this component's group. A toggle that belongs to another
// group stays there until it is bound, which logs an error and takes it over anyway.
// Main thread only.
class EventToggleGroup : public Engine::Component {
public:
    class ToggleGroupEvent : public Engine::ListenerList<Engine::Toggle*> {};

    // Appends the toggle and binds all toggles again; a toggle already listed changes nothing.
    void AddToggle(Engine::Toggle* newToggle);
    // Empties the list without unbinding anything.
    void ClearToggles() { toggles.clear(); }
    // Unbinds all toggles, then empties the list.
    void RemoveAllToggles();
    // The list itself, not a copy.
    [[nodiscard]] std::vector<Engine::Toggle*>& GetToggles() { return toggles; }

    ToggleGroupEvent onActiveTogglesChanged;
    std::vector<Engine::Toggle*> toggles;

    void Reflect(Engine::Reflector& reflector) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateToggleStates();
    void RemoveListeners();
    void SubscribeListeners();
    void HandleToggleValueChanged(bool isOn);

    Engine::ToggleGroup* toggleGroup = nullptr;
};

}  // namespace Larkspur::UI::Utils
