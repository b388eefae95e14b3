/*
 * Reduces each rectangle to an axis-aligned box and compares boxes with strict inequalities.
 * Overlaps runs that test once, while OverlapsFully repeats it for the first box and for its four
 * edges.
 */
#include "app/ui/utils/ui_overlaps.h"

#include <array>

#include "engine/ui/rect_transform.h"

namespace Larkspur::UI::Utils {

Engine::Rect UIOverlaps::BoxOf(Engine::RectTransform& rectTransform) {
    const auto corners = rectTransform.GetWorldCorners();
    const Engine::Vector3& bottomLeft = corners[0];
    const Engine::Vector3& topRight = corners[2];
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

bool UIOverlaps::BoxesOverlap(const Engine::Rect& p, const Engine::Rect& q) {
    return q.XMax() > p.x && q.x < p.XMax() && q.YMax() > p.y && q.y < p.YMax();
}

bool UIOverlaps::Overlaps(Engine::RectTransform& rectTransform1,
                          Engine::RectTransform& rectTransform2) {
    // The test is symmetric, so the order of the two boxes does not change the result.
    return BoxesOverlap(BoxOf(rectTransform2), BoxOf(rectTransform1));
}

bool UIOverlaps::OverlapsFully(Engine::RectTransform& rectTransform1,
                               Engine::RectTransform& rectTransform2) {
    const Engine::Rect box = BoxOf(rectTransform1);
    const float x0 = box.x;
    const float y0 = box.y;
    const float x2 = box.XMax();
    const float y2 = box.YMax();
    // An edge is a box of zero thickness, which passes only when it lies strictly between the
    // other box's borders. If p spans 0 to 10 on x, a left edge at 0 fails because 0 > 0 is false,
    // while one at 2 passes.
    const std::array<Engine::Rect, 5> parts = {
        box,
        Engine::Rect{x0, y0, x2 - x0, 0},  // bottom edge
        Engine::Rect{x0, y0, 0, y2 - y0},  // left edge
        Engine::Rect{x0, y2, x2 - x0, 0},  // top edge
        Engine::Rect{x2, y0, 0, y2 - y0},  // right edge
    };
    const Engine::Rect p = BoxOf(rectTransform2);
    for (const Engine::Rect& q : parts) {
        if (!BoxesOverlap(p, q)) {
            return false;
        }
    }
    return true;
}

}  // namespace Larkspur::UI::Utils
