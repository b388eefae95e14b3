/*
 * Looks up the rectangle beside a graphic and exposes its colour and raycast flag, after the base
 * component's own reflection.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("color", color);
    reflector.Field("raycastTarget", raycastTarget);
}

}  // namespace Engine
