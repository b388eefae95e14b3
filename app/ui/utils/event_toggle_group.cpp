/*
 * Keeps each listed toggle tied to this component by one listener and one shared group, and turns
 * their on changes into a single event. Enabling and adding a toggle both end in the same
 * unbind-then-bind pass, while disabling runs only the unbind half. Null entries in the list are
 * skipped in both halves.
 */
#include "app/ui/utils/event_toggle_group.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/toggle.h"

namespace Larkspur::UI::Utils {

void EventToggleGroup::Awake() {
    Component::Awake();
    toggleGroup = GetComponent<Engine::ToggleGroup>();
}

void EventToggleGroup::OnEnable() {
    Component::OnEnable();
    UpdateToggleStates();
}

void EventToggleGroup::OnDisable() {
    Component::OnDisable();
    RemoveListeners();
}

void EventToggleGroup::AddToggle(Engine::Toggle* newToggle) {
    if (std::find(toggles.begin(), toggles.end(), newToggle) != toggles.end()) {
        return;
    }
    toggles.push_back(newToggle);
    UpdateToggleStates();
}

void EventToggleGroup::RemoveAllToggles() {
    RemoveListeners();
    toggles.clear();
}

void EventToggleGroup::UpdateToggleStates() {
    // Unbinding first keeps one listener per toggle: when a third toggle is added, the two already
    // bound would otherwise call the handler twice for each change.
    RemoveListeners();
    SubscribeListeners();
}

void EventToggleGroup::RemoveListeners() {
    for (Engine::Toggle* toggle : toggles) {
        if (toggle == nullptr) {
            continue;
        }
        toggle->OnValueChanged().RemoveAllListeners();
        if (toggleGroup != nullptr && toggle->Group() == toggleGroup) {
            toggle->SetGroup(nullptr);
        }
    }
}

void EventToggleGroup::SubscribeListeners() {
    for (Engine::Toggle* toggle : toggles) {
        if (toggle == nullptr) {
            continue;
        }
        // With no group on this object, toggleGroup is null, so a toggle in whichever group counts
        // as foreign here and then ends up in none.
        if (toggle->Group() != nullptr && toggle->Group() != toggleGroup) {
            GetRuntime().GetLog().Error(
                "EventToggleGroup is trying to register a Toggle that is a member of another "
                "group.");
        }
        toggle->SetGroup(toggleGroup);
        toggle->OnValueChanged().AddListener([this](bool isOn) { HandleToggleValueChanged(isOn); });
    }
}

void EventToggleGroup::HandleToggleValueChanged(bool isOn) {
    if (!isOn) {
        return;
    }
    // The listener receives only the new state, so the toggle to report is read from the group.
    onActiveTogglesChanged.Invoke(toggleGroup != nullptr ? toggleGroup->FirstActiveToggle()
                                                         : nullptr);
}

void EventToggleGroup::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Listeners("onActiveTogglesChanged", onActiveTogglesChanged);
    reflector.Field("toggles", toggles);
}

}  // namespace Larkspur::UI::Utils
