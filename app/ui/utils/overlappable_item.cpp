/*
 * Looks the rectangle up once, at construction; a RectTransform added to the object later is not
 * picked up.
 */
#include "app/ui/utils/overlappable_item.h"

#include "engine/ui/box_collider_2d.h"
#include "engine/ui/rect_transform.h"

namespace Larkspur::UI::Utils {

OverlappableItem::OverlappableItem(Engine::BoxCollider2D& coll)
    : itemTrans(coll.GetComponent<Engine::RectTransform>()), itemCollider(&coll) {}

}  // namespace Larkspur::UI::Utils
