#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {

class LayoutDirection;
class Screen;

// The root of a UI tree. It maps its reference resolution (1080x1920 by default) onto the
// screen: the scale factor blends the width ratio and the height ratio logarithmically by
// `matchWidthOrHeight` (0 matches the width, 1 the height, 0.5 both equally), so a portrait
// layout keeps its proportions on any portrait screen. World coordinates are screen pixels;
// the rectangles below the canvas are authored in canvas units. The rectangle on the canvas's
// own object always covers the whole screen.
//
// The canvas keeps the layout revision of its tree: every change of a rectangle below it, and
// every change of the screen or of the layout direction, starts a new revision, and
// rectangles recompute lazily when the revision they cached is stale. Without a Screen service
// it assumes a screen of the reference resolution; without a LayoutDirection service it lays
// out left to right. Main thread only.
class Canvas : public Component {
public:
    [[nodiscard]] Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value);
    [[nodiscard]] float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    // Canvases draw, and take pointers, in this order: higher on top; equal ones in scene order.
    [[nodiscard]] int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) {
        sortingOrder = value;
        LooksChanged();
    }

    // Pixels per canvas unit.
    [[nodiscard]] float ScaleFactor();
    // The screen in canvas units, origin at the bottom-left corner.
    [[nodiscard]] Rect CanvasArea();
    [[nodiscard]] Vector2 ScreenSize();
    // Whether the rectangles below mirror horizontally (the UI reads right to left).
    [[nodiscard]] bool RightToLeft();

    [[nodiscard]] std::uint64_t Revision();
    // Called by the rectangles below it (and by anything that changes what they resolve to).
    void MarkLayoutDirty() { ++ownRevision; }

    void Reflect(Reflector& reflector) override;

private:
    Screen* FindScreen();
    LayoutDirection* FindDirection();
    void Refresh();

    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    Screen* screen = nullptr;
    LayoutDirection* direction = nullptr;
    std::uint64_t directionRevisionSeen = 0;
    std::uint64_t ownRevision = 1;
    std::uint64_t screenRevisionSeen = 0;
    std::uint64_t revision = 1;
    std::uint64_t computedRevision = 0;
    float scaleFactor = 1;
    Vector2 screenSize{1080, 1920};
};

}  // namespace Engine
