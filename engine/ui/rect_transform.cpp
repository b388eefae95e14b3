/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle in canvas units, and
 * scales that to screen pixels. Setters store the authored values and mark the canvas's layout
 * dirty; rectangles are resolved when asked for. CanvasRect asks the parent for its own CanvasRect
 * first, so a read climbs towards the canvas, and each level caches its result under the canvas's
 * revision. Mirroring applies only to results, so authored values stay left to right.
 */
#include "engine/ui/rect_transform.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/canvas.h"

namespace Engine {

namespace {
float& AxisOf(Vector2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 value) {
    anchorMin = value;
    MarkLayoutDirty();
}
void RectTransform::SetAnchorMax(Vector2 value) {
    anchorMax = value;
    MarkLayoutDirty();
}
void RectTransform::SetPivot(Vector2 value) {
    pivot = value;
    MarkLayoutDirty();
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition = value;
    MarkLayoutDirty();
}
void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta = value;
    MarkLayoutDirty();
}

void RectTransform::SetKeepLeftToRight(bool value) {
    keepLeftToRight = value;
    MarkLayoutDirty();
}

Vector2 RectTransform::OffsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// Moves one corner and leaves OffsetMax alone: raising -40 to -20 at pivot 0.5 cuts a size delta
// of 100 to 80 and shifts the position from 10 to 20, so the far edge stays at 60.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 change = value - OffsetMin();
    sizeDelta = sizeDelta - change;
    anchoredPosition =
        anchoredPosition + Vector2{change.x * (1 - pivot.x), change.y * (1 - pivot.y)};
    MarkLayoutDirty();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - OffsetMax();
    sizeDelta = sizeDelta + change;
    anchoredPosition = anchoredPosition + Vector2{change.x * pivot.x, change.y * pivot.y};
    MarkLayoutDirty();
}

// The anchors already contribute their share of the parent: for size 300 in a parent of 400 with
// anchors 0.25 and 0.75, the size delta becomes 100. With spread anchors the size still follows
// later changes of the parent.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentArea();
    const float parentSize = axis == Axis::Horizontal ? parent.width : parent.height;
    const float anchorSpan =
        axis == Axis::Horizontal ? anchorMax.x - anchorMin.x : anchorMax.y - anchorMin.y;
    AxisOf(sizeDelta, axis) = size - parentSize * anchorSpan;
    MarkLayoutDirty();
}

void RectTransform::LookUp() {
    if (lookedUp) {
        return;
    }
    // While a scene is being built its objects may still gain components, so the lookup is
    // kept only from the scene's start on.
    lookedUp = GetRuntime().GetLifecycle().SceneStarted();
    parentRect = nullptr;
    canvas = nullptr;
    for (SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        if (auto* r = o->GetComponent<RectTransform>()) {
            parentRect = r;
            break;
        }
    }
    // No break here, unlike above: the outermost canvas wins, and the search includes this object.
    for (SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) {
            canvas = c;
        }
    }
    // True only on the outermost canvas's own object; a rectangle on a nested canvas is laid out
    // like any other.
    drivenByCanvas = canvas != nullptr && &canvas->Object() == &Object();
}

RectTransform* RectTransform::ParentRectTransform() {
    LookUp();
    return parentRect;
}

Canvas* RectTransform::GetCanvas() {
    LookUp();
    return canvas;
}

float RectTransform::ScaleFactor() {
    LookUp();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

void RectTransform::MarkLayoutDirty() {
    LooksChanged();
    LookUp();
    if (canvas != nullptr) {
        canvas->MarkLayoutDirty();
    }
}

// Concerns only this rectangle's place in its parent; children decide by their own flag.
bool RectTransform::Mirrored() {
    LookUp();
    return !keepLeftToRight && !drivenByCanvas && canvas != nullptr && canvas->RightToLeft();
}

// A mirrored rectangle moves left as its anchored position grows, so a canvas move of +10 needs a
// change of -10.
Vector2 RectTransform::PositionChangeFor(Vector2 canvasMove) {
    return {Mirrored() ? -canvasMove.x : canvasMove.x, canvasMove.y};
}

Rect RectTransform::ParentArea() {
    LookUp();
    if (parentRect != nullptr && !drivenByCanvas) {
        return parentRect->CanvasRect();
    }
    if (canvas != nullptr) {
        return canvas->CanvasArea();
    }
    return Rect{0, 0, 1080, 1920};
}

// With a parent 400 wide at 0, anchors and pivot 0, position 20 and size delta 100, the place is
// 20 to 120; mirrored it starts at 400 - 120 = 280 and ends 20 short of the right edge.
Rect RectTransform::Resolve(const Rect& parent, bool mirrored) const {
    const float minX = parent.x + parent.width * anchorMin.x;
    const float maxX = parent.x + parent.width * anchorMax.x;
    const float minY = parent.y + parent.height * anchorMin.y;
    const float maxY = parent.y + parent.height * anchorMax.y;
    const float width = maxX - minX + sizeDelta.x;
    const float height = maxY - minY + sizeDelta.y;
    const float anchorX = minX + (maxX - minX) * pivot.x;
    const float anchorY = minY + (maxY - minY) * pivot.y;
    const float pivotX = anchorX + anchoredPosition.x;
    const float pivotY = anchorY + anchoredPosition.y;
    const Rect placed{pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
    if (!mirrored) {
        return placed;
    }
    // The mirror image about the parent's vertical centre line: the same distance from the
    // parent's right edge as the authored place has from its left. The parent is already
    // mirrored in its own parent, so a whole tree mirrors rectangle by rectangle.
    return Rect{parent.x + parent.XMax() - placed.XMax(), placed.y, width, height};
}

const Rect& RectTransform::CanvasRect() {
    LookUp();
    if (canvas == nullptr) {
        // Without a canvas there is no revision to cache against.
        cached = Resolve(ParentArea(), false);
        return cached;
    }
    const std::uint64_t revision = canvas->Revision();
    if (revision != cachedRevision) {
        // The canvas's own rectangle ignores its authored anchors and takes the canvas area.
        cached = drivenByCanvas ? canvas->CanvasArea() : Resolve(ParentArea(), Mirrored());
        cachedRevision = revision;
    }
    return cached;
}

// Mirroring swaps the sides of the pivot too: 0.2 from the left becomes 0.8.
float RectTransform::PlacedPivotX() {
    return Mirrored() ? 1 - pivot.x : pivot.x;
}

// Canvas units with the pivot as origin: 100 by 50 with a centred pivot starts at -50, -25.
Rect RectTransform::LocalRect() {
    const Rect r = CanvasRect();
    return Rect{-r.width * PlacedPivotX(), -r.height * pivot.y, r.width, r.height};
}

Rect RectTransform::WorldRect() {
    const Rect r = CanvasRect();
    const float s = ScaleFactor();
    return Rect{r.x * s, r.y * s, r.width * s, r.height * s};
}

// Clockwise from the bottom left: bottom left, top left, top right, bottom right.
std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    const Rect r = WorldRect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0},
            Vector3{r.XMax(), r.y, 0}};
}

Vector2 RectTransform::WorldPivot() {
    const Rect r = WorldRect();
    return {r.x + r.width * PlacedPivotX(), r.y + r.height * pivot.y};
}

// Only authored values are reflected; the parent, canvas and cached rectangle are derived from the
// scene.
void RectTransform::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("anchorMin", anchorMin);
    reflector.Field("anchorMax", anchorMax);
    reflector.Field("pivot", pivot);
    reflector.Field("anchoredPosition", anchoredPosition);
    reflector.Field("sizeDelta", sizeDelta);
    reflector.Field("keepLeftToRight", keepLeftToRight);
}

}  // namespace Engine
