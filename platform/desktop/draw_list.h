#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Engine {
class Graphic;
class RichText;
class SceneObject;
class Sprite;
}  // namespace Engine

namespace Larkspur::Platform::Desktop {

// One thing to draw, in screen pixels (origin bottom-left, y up).
struct DrawItem {
    enum class Kind { Fill, Sprite, Text };
    Kind kind = Kind::Fill;
    Engine::Rect rect;
    Engine::Color color;  // the graphic's colour with its control's state tint applied
    const Engine::Sprite* sprite = nullptr;
    bool preserveAspect = false;
    Engine::RichText* text = nullptr;
    const Engine::Graphic* graphic = nullptr;  // what the item draws
    float shade = 1;  // the state tint in `color`, for the colours of a text's markup
    float alphaScale = 1;
    float scale = 1;  // pixels per canvas unit of the item's canvas
    bool clipped = false;
    Engine::Rect clip;  // with `clipped`: nothing outside it shows
};

// What a frame shows, in drawing order (UiRenderer plans how it is painted).
struct DrawList {
    std::vector<DrawItem> items;
};

// How the window shows a control's state on its target graphic.
inline constexpr float PressedShade = 0.78f;   // colour multiplied while pressed
inline constexpr float DisabledShade = 0.85f;  // colour multiplied while not interactable
inline constexpr float DisabledAlpha = 0.5f;   // alpha multiplied while not interactable

// Walks the scene below `root` as the raycast does: objects active in the hierarchy, enabled
// graphics, canvases stacked by sorting order (equal orders in scene order), children over
// parents, later siblings over earlier ones, RectMask2D clipping its subtree. A toggle's check
// graphic shows only while the toggle is on; a selectable's target graphic (or the graphic on
// its object) is shaded while pressed and faded while not interactable. Fully transparent
// items are left out, and so is everything beneath the topmost opaque colour that covers the
// whole `screen` (a screen's background hides the screens under it). The window collects a
// list only after the scene's looks revision moved (Engine::SceneRevisions), so every property
// read here must count its changes there. Main thread.
[[nodiscard]] DrawList CollectDrawList(Engine::SceneObject& root, const Engine::Rect& screen);

}  // namespace Larkspur::Platform::Desktop
