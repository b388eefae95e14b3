#pragma once

#include "engine/core/math.h"

namespace Engine {

class Graphic;
class SceneObject;

// The topmost raycast target under `screenPoint` in the tree below `root`, or null. Targets
// are enabled graphics with `raycastTarget` on objects active in the hierarchy, hit by their
// rectangle (edges included). Canvases stack by sorting order (equal orders in scene order);
// within a canvas a child is above its parent and a later sibling above an earlier one. A
// RectMask2D hides the part of its subtree outside its rectangle.
[[nodiscard]] Graphic* RaycastTopmost(SceneObject& root, Vector2 screenPoint);

}  // namespace Engine
