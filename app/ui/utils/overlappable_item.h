#pragma once

namespace Engine {
class BoxCollider2D;
class RectTransform;
}  // namespace Engine

namespace Larkspur::UI::Utils {

// A box collider and the UI rectangle of its object (null when that object has none), for the
// overlap helpers. Plain data; it observes both, owning neither.
struct OverlappableItem {
    explicit OverlappableItem(Engine::BoxCollider2D& coll);

    Engine::RectTransform* itemTrans = nullptr;
    Engine::BoxCollider2D* itemCollider = nullptr;
};

}  // namespace Larkspur::UI::Utils
