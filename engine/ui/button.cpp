/*
 * Routes a pointer click, a direct call and the reflected "Press" operation through one gate,
 * which invokes the listeners only while the button is interactable.
 */
#include "engine/ui/button.h"

#include "engine/scene/reflect.h"

namespace Engine {

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Reflect(Reflector& reflector) {
    Selectable::Reflect(reflector);
    reflector.Listeners("onClick", onClick);
    reflector.Op("Press", std::function<void()>([this] { Press(); }));
}

}  // namespace Engine
