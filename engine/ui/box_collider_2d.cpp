/*
 * Computes a collider's box from its own size and offset and its object's rectangle.
 */
#include "engine/ui/box_collider_2d.h"

#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

Rect BoxCollider2D::WorldRect() const {
    Vector2 centre = offset;
    float scale = 1;
    if (auto* rect = GetComponent<RectTransform>()) {
        scale = rect->ScaleFactor();
        centre = rect->WorldPivot() + offset * scale;
    }
    // With size 100 x 40, scale 2 and centre (500, 300) the box is 200 x 80 at (400, 260).
    const Vector2 extent = size * scale;
    return Rect{centre.x - extent.x / 2, centre.y - extent.y / 2, extent.x, extent.y};
}

void BoxCollider2D::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("size", size);
    reflector.Field("offset", offset);
}

}  // namespace Engine
