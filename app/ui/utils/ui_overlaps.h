#pragma once

#include "engine/core/math.h"

namespace Engine {
class RectTransform;
}

namespace Larkspur::UI::Utils {

// Overlap tests between the screen boxes of two UI rectangles (the axis-aligned box from the
// bottom-left to the top-right world corner; z ignored). Every comparison is strict, so boxes
// that only touch do not overlap. Main thread (rectangles resolve their layout).
class UIOverlaps {
public:
    UIOverlaps() = delete;

    // Whether the two boxes overlap.
    [[nodiscard]] static bool Overlaps(Engine::RectTransform& rectTransform1,
                                       Engine::RectTransform& rectTransform2);
    // Whether the first box lies strictly inside the second, with no shared border.
    [[nodiscard]] static bool OverlapsFully(Engine::RectTransform& rectTransform1,
                                            Engine::RectTransform& rectTransform2);

    // The box of a rectangle, as both tests take it.
    [[nodiscard]] static Engine::Rect BoxOf(Engine::RectTransform& rectTransform);
    // The strict test: Q's right edge beyond P's left, Q's left before P's right, and the
    // same vertically.
    [[nodiscard]] static bool BoxesOverlap(const Engine::Rect& p, const Engine::Rect& q);
};

}  // namespace Larkspur::UI::Utils
