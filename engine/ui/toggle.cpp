/*
 * Switches a toggle and keeps its group informed. Clicks, Press and both setters end in Set, which
 * stores the state, then tells the group, then the toggle's own listeners. SetGroup handles
 * joining and leaving, also when a scene is loaded.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/scene/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace Engine {

// `group` must be null or still point to a live group here.
Toggle::~Toggle() {
    if (group != nullptr) {
        group->Unregister(*this);
    }
}

void Toggle::SetGroup(ToggleGroup* value) {
    // Joining the same group again must not register the toggle twice.
    if (group == value) {
        return;
    }
    if (group != nullptr) {
        group->Unregister(*this);
    }
    group = value;
    if (group != nullptr) {
        group->Register(*this);
        // A toggle that is off or inactive joins without disturbing the others.
        if (isOn && IsActiveAndEnabled()) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::Set(bool value, bool notify) {
    // Setting the current value again tells neither the group nor the listeners.
    if (value == isOn) {
        return;
    }
    // Stored before any call out, so the group and listeners already read the new state.
    isOn = value;
    LooksChanged();
    if (isOn && group != nullptr && IsActiveAndEnabled()) {
        // Passes `notify` on, so the group knows whether this change is a quiet one.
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
                                                        // Null is a valid value and means no group. A
                                                        // component of another type is refused with false,
                                                        // and the current group stays.
                                                        if (c == nullptr) {
                                                            SetGroup(nullptr);
                                                            return true;
                                                        }
                                                        auto* typed = dynamic_cast<ToggleGroup*>(c);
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

}  // namespace Engine
