#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

// A rectangle of the UI layout, placed relative to its parent rectangle. The anchors are
// fractions of the parent's rectangle (min = lower-left, max = upper-right); the pivot is a
// fraction of this rectangle; `sizeDelta` is how much larger the rectangle is than the
// distance between its anchors; `anchoredPosition` is the pivot's offset from the anchor
// point (the anchors' box interpolated at the pivot). Sizes and positions are in canvas units.
//
// The parent is the nearest ancestor with a RectTransform; a rectangle without one (and the
// rectangle on the canvas's own object) covers the canvas's whole area. World coordinates are
// screen pixels, y up. Rotation and scale are not modelled.
//
// While the canvas reads right to left (LayoutDirection), every rectangle takes the mirror
// image of its place in its parent: anchors, pivot and the horizontal position count from the
// parent's right edge instead of its left, so a button authored at the left stands at the
// right and children keep their order from the reading start. The authored fields do not
// change; only the resolved rectangles do. `keepLeftToRight` opts one rectangle out: it keeps
// its authored place in its parent (children still mirror inside it), for what is a place on
// the glass rather than in the reading order, such as the screen's safe area. Nothing here
// flips pixels: pictures, the logo and text glyphs stay as drawn.
//
// Resolved rectangles are cached per canvas layout revision: asking again when nothing has
// changed is a comparison, and any change below the canvas resolves the tree again lazily.
// The parent rectangle and the canvas are looked up once, on first use (objects are never
// re-parented, and a rectangle or canvas component goes only with its object's subtree).
// Setters mark the layout dirty; fields written by the scene loader are written
// before anything is resolved. Main thread only.
class RectTransform : public Component {
public:
    [[nodiscard]] Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    [[nodiscard]] Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    [[nodiscard]] Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    [[nodiscard]] Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    [[nodiscard]] Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);

    // The lower-left corner's offset from the lower-left anchor, and the upper-right corner's
    // from the upper-right anchor. Setting one moves only that corner.
    [[nodiscard]] Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    [[nodiscard]] Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    // Gives the rectangle `size` along `axis`, keeping its anchors and its pivot's place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // This rectangle relative to its own pivot, in canvas units (x, y is its lower-left corner).
    [[nodiscard]] Rect LocalRect();
    [[nodiscard]] Vector2 Size() {
        const Rect r = LocalRect();
        return {r.width, r.height};
    }
    // This rectangle in canvas units, origin at the canvas's lower-left corner.
    [[nodiscard]] const Rect& CanvasRect();
    // This rectangle in screen pixels.
    [[nodiscard]] Rect WorldRect();
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels; z is 0.
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners();
    // The pivot's place in screen pixels.
    [[nodiscard]] Vector2 WorldPivot();

    [[nodiscard]] bool KeepLeftToRight() const { return keepLeftToRight; }
    void SetKeepLeftToRight(bool value);
    // Whether this rectangle stands mirrored in its parent now: the canvas reads right to
    // left and the rectangle does not opt out.
    [[nodiscard]] bool Mirrored();
    // The change of `anchoredPosition` that moves this rectangle by `canvasMove` on the
    // canvas (a drag, a scroll): the horizontal part runs the other way while mirrored.
    [[nodiscard]] Vector2 PositionChangeFor(Vector2 canvasMove);

    [[nodiscard]] RectTransform* ParentRectTransform();
    // The outermost canvas above (or on) this object, or null.
    [[nodiscard]] Canvas* GetCanvas();
    // Pixels per canvas unit (1 without a canvas).
    [[nodiscard]] float ScaleFactor();

    // Starts a new layout revision of this rectangle's canvas.
    void MarkLayoutDirty();

    void Reflect(Reflector& reflector) override;

private:
    void LookUp();
    Rect ParentArea();
    // The pivot's horizontal fraction as the rectangle stands (mirrored with it).
    float PlacedPivotX();
    Rect Resolve(const Rect& parent, bool mirrored) const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    bool keepLeftToRight = false;

    bool lookedUp = false;
    RectTransform* parentRect = nullptr;
    Canvas* canvas = nullptr;
    bool drivenByCanvas = false;
    std::uint64_t cachedRevision = 0;
    Rect cached;
};

}  // namespace Engine
