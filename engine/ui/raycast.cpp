/*
 * Finds the topmost graphic under a point by a depth-first walk from the root. The graphics of
 * each visited object compete for one running best, and the sorting order passes down the
 * recursion. No sorting is needed, because a later hit wins unless its order is lower.
 */
#include "engine/ui/raycast.h"

#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

struct Walk {
    Vector2 point;
    Graphic* best = nullptr;
    int bestOrder = 0;

    void Visit(SceneObject& object, int order, bool clipped) {
        if (!object.ActiveSelf() || object.IsDestroyed()) {
            return;
        }
        // A nested canvas replaces the inherited order for its whole subtree, even with a lower
        // one.
        if (auto* canvas = object.GetComponent<Canvas>()) {
            order = canvas->SortingOrder();
        }
        RectTransform* rect = nullptr;
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic == nullptr || !graphic->RaycastTarget() || !graphic->Enabled() ||
                graphic->IsDestroyed()) {
                continue;
            }
            if (rect == nullptr) {
                rect = object.GetComponent<RectTransform>();
            }
            // Later in the walk is higher, so equal orders replace.
            if (!clipped && rect != nullptr && rect->WorldRect().Contains(point) &&
                (best == nullptr || order >= bestOrder)) {
                best = graphic;
                bestOrder = order;
            }
        }
        // The mask is tested after the object's own graphics, so it cuts off only the children.
        if (!clipped && object.GetComponent<RectMask2D>() != nullptr) {
            if (rect == nullptr) {
                rect = object.GetComponent<RectTransform>();
            }
            if (rect != nullptr && !rect->WorldRect().Contains(point)) {
                clipped = true;
            }
        }
        if (clipped) {
            return;  // nothing below can be hit
        }
        for (const auto& child : object.Children()) {
            Visit(*child, order, clipped);
        }
    }
};

}  // namespace

Graphic* RaycastTopmost(SceneObject& root, Vector2 screenPoint) {
    // Visit checks only each object's own flag, so inactive ancestors of the root are ruled out
    // here.
    if (!root.ActiveInHierarchy()) {
        return nullptr;
    }
    Walk walk{screenPoint};
    walk.Visit(root, 0, false);
    return walk.best;
}

}  // namespace Engine
