/*
 * Tracks whether a control is being pressed. A press counts only while IsInteractable() holds, and
 * a release, disabling or SetInteractable(false) clears it.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/reflect.h"
#include "engine/ui/graphic.h"

namespace Engine {

// The flag is shared, so a token taken earlier still exists after the control is destroyed and
// then reads false.
Selectable::~Selectable() {
    *alive = false;
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    LooksChanged();
    if (!value) {
        pressed = false;
    }
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed = IsInteractable();
    LooksChanged();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
    LooksChanged();
}

void Selectable::OnDisable() {
    Component::OnDisable();
    pressed = false;
}

void Selectable::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("interactable", interactable);
    reflector.Field("targetGraphic", targetGraphic);
}

}  // namespace Engine
