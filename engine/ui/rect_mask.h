#pragma once

#include "engine/scene/component.h"

namespace Engine {

// Clips its object's subtree to its object's rectangle: the window draws nothing of the
// subtree outside it, and pointers outside it reach nothing of the subtree. A scroll view's
// viewport carries one, so that items scrolled out of sight cannot be clicked.
class RectMask2D : public Component {};

}  // namespace Engine
