/*
 * Holds a set of toggles to one on at a time. The group keeps plain pointers in joining order, and
 * that order decides which toggle stays on when EnsureValidState finds none or several on.
 * Switching a toggle may run listeners that change the list, so the loops that switch walk a
 * vector of their own.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/scene/reflect.h"
#include "engine/ui/toggle.h"

namespace Engine {

// Clears the members' back pointers, which would otherwise dangle once the group is gone.
ToggleGroup::~ToggleGroup() {
    for (Toggle* toggle : toggles) {
        toggle->group = nullptr;
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    // Joining twice keeps the first place, so the order stays as it was.
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) {
        toggles.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles, &toggle);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : toggles) {
        if (toggle->IsOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* toggle : toggles) {
        if (toggle->IsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A listener may change the membership: walk a copy.
    const std::vector<Toggle*> members = toggles;
    for (Toggle* other : members) {
        if (other != &toggle && other->IsOn()) {
            other->Set(false, sendCallback);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const std::vector<Toggle*> members = toggles;
    for (Toggle* toggle : members) {
        toggle->Set(false, sendCallback);
    }
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
    }
    // Read after the step above, so a toggle just switched on counts. With A off and B and C on,
    // this holds B and C: B stays on, C goes off.
    const std::vector<Toggle*> on = ActiveToggles();
    for (std::size_t i = 1; i < on.size(); ++i) {
        on[i]->SetIsOn(false);
    }
}

void ToggleGroup::OnEnable() {
    Component::OnEnable();
    EnsureValidState();
}

void ToggleGroup::Start() {
    Component::Start();
    EnsureValidState();
}

void ToggleGroup::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("allowSwitchOff", allowSwitchOff);
    reflector.Op("SetAllTogglesOff", std::function<void()>([this] { SetAllTogglesOff(); }));
}

}  // namespace Engine
