#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class RichText;
class SceneObject;
class ScrollRect;
class ScrollSnap;
class Selectable;

// A control, a page strip or a scroll view that a pointer could reach.
template <class T>
struct Reachable {
    T* component = nullptr;
    Rect visible;  // its rectangle inside its masks and the screen; empty while scrolled away
};

// Where the keyboard's focus may stand: a control, or a link of a text that takes clicks (a
// pointer click handler on the text's own object), which a keyboard user must be able to open
// as a finger does.
struct FocusStop {
    Selectable* control = nullptr;
    RichText* text = nullptr;  // with `link`, when the stop is a link
    std::size_t link = 0;
    Rect visible;  // inside its masks and the screen; empty while scrolled away
};

// What the keyboard may act on: the controls, links (and page strips) of the topmost screen or
// popup, in drawing order, which for the controls of one screen is their scene order.
struct ReachableUi {
    std::vector<FocusStop> stops;  // controls interactable or not, and links
    std::vector<Reachable<ScrollSnap>> strips;
    std::vector<Reachable<ScrollRect>> views;
};

// Walks the tree below `root` as the raycast does (objects active in the hierarchy, canvases
// by sorting order, children over parents, later siblings over earlier ones, RectMask2D
// clipping its subtree) and keeps the enabled selectables, texts' links, scroll snaps and
// scroll views that no raycast target drawn above them covers whole: a screen's or popup's
// backdrop stops pointers from reaching anything of the screens beneath it, so the keyboard
// must not reach it either. A control scrolled out of its scroll view counts as where its view
// shows it once revealed: it is covered when the view is. Controls entirely off the screen and
// outside any mask are left out. `screen` is the screen's rectangle in pixels. Main thread.
[[nodiscard]] ReachableUi FindReachableUi(SceneObject& root, const Rect& screen);

// The part of the object's rectangle inside the masks above it (screen pixels); empty when it
// has no rectangle or is clipped away. The second form clips `area` (screen pixels) instead,
// a part of the object such as a link of its text.
[[nodiscard]] Rect VisibleRect(const SceneObject& object);
[[nodiscard]] Rect VisibleRect(const SceneObject& object, Rect area);

}  // namespace Engine
