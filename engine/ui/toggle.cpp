/*
 * Holds an on/off control and the group that keeps its members exclusive. Clicks, code and the
 * group's own corrections all end in Toggle::Set, which stores the state, tells the group and then
 * invokes the listeners. Toggle and group point at each other without owning: the toggle's pointer
 * and the group's list change together in SetGroup, and each destructor clears the other side.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/scene/reflect.h"
#include "engine/ui/graphic.h"

namespace Engine {

Toggle::~Toggle() {
    if (group != nullptr) {
        group->Unregister(*this);
    }
}

void Toggle::SetGroup(ToggleGroup* value) {
    // Joining the current group again does nothing, so the toggle keeps its place in the joining
    // order.
    if (group == value) {
        return;
    }
    if (group != nullptr) {
        group->Unregister(*this);
    }
    group = value;
    if (group != nullptr) {
        group->Register(*this);
        // The group only switches the others off here. This toggle's own state has not changed, so
        // its onValueChanged stays silent.
        if (isOn && IsActiveAndEnabled()) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::Set(bool value, bool notify) {
    // Setting the present state is no change: no listener runs, and the group's calls back into
    // Set end here.
    if (value == isOn) {
        return;
    }
    // Stored before the group is told, so a listener of a toggle being switched off already reads
    // this one as on. The nested Set(false) calls skip the group branch, as it needs isOn.
    isOn = value;
    LooksChanged();
    if (isOn && group != nullptr && IsActiveAndEnabled()) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        onValueChanged.Invoke(isOn);
    }
}

void Toggle::Press() {
    if (!IsInteractable()) {
        return;
    }
    if (isOn && group != nullptr && !group->AllowSwitchOff()) {
        return;  // the group needs one toggle on: clicking it again keeps it on, quietly
    }
    SetIsOn(!isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    Press();
}

void Toggle::Reflect(Reflector& reflector) {
    Selectable::Reflect(reflector);
    reflector.Field("isOn", isOn);
    reflector.Listeners("onValueChanged", onValueChanged);
    // Joining goes through SetGroup, so the group learns of its members at load.
    reflector.ComponentField("group", ComponentSlot{typeid(ToggleGroup),
                                                    [this](Component* c) {
                                                        if (c == nullptr) {
                                                            SetGroup(nullptr);
                                                            return true;
                                                        }
                                                        auto* typed = dynamic_cast<ToggleGroup*>(c);
                                                        // A component of another type is refused and the
                                                        // present group is kept.
                                                        if (typed == nullptr) {
                                                            return false;
                                                        }
                                                        SetGroup(typed);
                                                        return true;
                                                    },
                                                    [this]() -> Component* { return group; }});
    reflector.Field("checkGraphic", checkGraphic);
    reflector.Op("SetIsOn", std::function<void(bool)>([this](bool on) { SetIsOn(on); }));
    reflector.Op("Press", std::function<void()>([this] { Press(); }));
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* toggle : toggles) {
        // Cleared directly, since SetGroup would call Unregister and erase from the list this loop
        // is walking.
        toggle->group = nullptr;
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) {
        toggles.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles, &toggle);
}

// Goes by IsOn alone: a toggle that is on but disabled is listed too.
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

// Does not consult allowSwitchOff, so the group may be left with none on until EnsureValidState
// runs.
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
    const std::vector<Toggle*> on = ActiveToggles();
    // Starts at 1 to spare the earliest joined: with A off, B on and C on, the list is B, C and
    // only C goes off. An empty list skips the loop.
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
    // Checked again, as toggles may have joined or changed since OnEnable.
    EnsureValidState();
}

void ToggleGroup::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("allowSwitchOff", allowSwitchOff);
    reflector.Op("SetAllTogglesOff", std::function<void()>([this] { SetAllTogglesOff(); }));
}

}  // namespace Engine
