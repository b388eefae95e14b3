/*
 * Turns drags, wheel notches, page steps and leftover velocity into changes of the content's
 * anchored position. These paths meet in MoveContent, which drops disabled axes, moves, pulls the
 * content back with Clamp and notifies only if something changed. Normalized positions go through
 * SetAxis instead, which computes the place directly. A drag leaves a velocity behind, which
 * Update spends frame by frame afterwards.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

void SetComponent(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Extent(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    return viewport != nullptr ? viewport : GetComponent<RectTransform>();
}

// The share of the hidden length that lies before the viewport's low edge: content 1000 high in a
// view 400 high hides 600, and with its bottom 150 below the view's it reads 150 / 600 = 0.25.
// Without content or a view, the resting values are returned.
Vector2 ScrollRect::NormalizedPosition() {
    Vector2 result{0, 1};
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return result;
    }
    const Rect c = content->CanvasRect();
    const Rect v = view->CanvasRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Extent(c, axis) - Extent(v, axis);
        if (hidden > 0.0001f) {
            SetComponent(result, axis, (Min(v, axis) - Min(c, axis)) / hidden);
        }
    }
    return result;
}

// Inverts NormalizedPosition for one axis: with 600 hidden and the view's low edge at 0, 0.25 puts
// the content's low edge at -150. It ignores the horizontal and vertical switches, leaves the
// velocity alone, and notifies even if the content was already there.
void ScrollRect::SetAxis(int axis, float value) {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return;
    }
    const Rect c = content->CanvasRect();
    const Rect v = view->CanvasRect();
    const float hidden = Extent(c, axis) - Extent(v, axis);
    if (hidden <= 0.0001f) {
        Clamp();
        return;
    }
    value = std::clamp(value, 0.0f, 1.0f);
    const float wantedMin = Min(v, axis) - value * hidden;
    Vector2 move;
    SetComponent(move, axis, wantedMin - Min(c, axis));
    content->SetAnchoredPosition(content->AnchoredPosition() + content->PositionChangeFor(move));
    onValueChanged.Invoke(NormalizedPosition());
}

// Each axis with something hidden notifies on its own, so listeners may first see the new x with
// the old y.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetAxis(0, value.x);
    SetAxis(1, value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetAxis(0, value);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetAxis(1, value);
}

void ScrollRect::Clamp() {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return;
    }
    const Rect c = content->CanvasRect();
    const Rect v = view->CanvasRect();
    Vector2 shift;
    for (int axis = 0; axis < 2; ++axis) {
        const float cMin = Min(c, axis);
        const float cMax = cMin + Extent(c, axis);
        const float vMin = Min(v, axis);
        const float vMax = vMin + Extent(v, axis);
        float move = 0;
        // Content longer than the view can leave a gap at one end only, so one move per axis is
        // enough: a low edge at 30 against a view starting at 0 gives -30.
        if (Extent(c, axis) <= Extent(v, axis)) {
            // Fits: rest where reading starts (the left edge, the right one while mirrored),
            // or at the top.
            const bool fromLeft = axis == 0 && !content->Mirrored();
            move = fromLeft ? vMin - cMin : vMax - cMax;
        } else if (cMin > vMin) {
            move = vMin - cMin;
        } else if (cMax < vMax) {
            move = vMax - cMax;
        }
        SetComponent(shift, axis, move);
    }
    if (shift.x != 0 || shift.y != 0) {
        content->SetAnchoredPosition(content->AnchoredPosition() +
                                     content->PositionChangeFor(shift));
    }
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (content == nullptr) {
        return;
    }
    if (!horizontal)
        delta.x = 0;
    if (!vertical)
        delta.y = 0;
    const Vector2 before = content->AnchoredPosition();
    content->SetAnchoredPosition(before + delta);
    Clamp();
    // Compared after clamping, so pushing against an edge notifies nobody.
    if (!(content->AnchoredPosition() == before)) {
        onValueChanged.Invoke(NormalizedPosition());
    }
}

// Measures in screen pixels and converts to canvas units at the end. With a view spanning 0 to 400
// vertically, a part from 450 to 480 needs a shift of -80 pixels, or -40 units at scale factor 2.
void ScrollRect::ScrollToShow(const Rect& worldRect) {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return;
    }
    const Rect v = view->WorldRect();
    Vector2 shift;  // screen pixels
    if (worldRect.width > v.width || worldRect.x < v.x) {
        shift.x = v.x - worldRect.x;
    } else if (worldRect.XMax() > v.XMax()) {
        shift.x = v.XMax() - worldRect.XMax();
    }
    if (worldRect.height > v.height || worldRect.YMax() > v.YMax()) {
        shift.y = v.YMax() - worldRect.YMax();
    } else if (worldRect.y < v.y) {
        shift.y = v.y - worldRect.y;
    }
    if (shift.x != 0 || shift.y != 0) {
        velocity = {};
        MoveContent(content->PositionChangeFor(shift * (1.0f / content->ScaleFactor())));
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    if (content == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    dragging = true;
    velocity = {};
    dragStartContent = content->AnchoredPosition();
}

// Places the content by the pointer's whole way since the press, not step by step, so a pointer
// that ran past an edge has to come back as far before the content follows again.
void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging || content == nullptr) {
        return;
    }
    const float scale = content->ScaleFactor();
    const Vector2 moved =
        content->PositionChangeFor((data.position - data.pressPosition) * (1.0f / scale));
    const Vector2 target = dragStartContent + moved;
    const Vector2 before = content->AnchoredPosition();
    MoveContent(target - before);
    // Measured after clamping, so the velocity is the content's, not the pointer's: 10 units in
    // 0.02 s give 500 per second, and content held at an edge gives zero.
    lastDragDelta = content->AnchoredPosition() - before;
    const float dt = GetRuntime().GetTime().DeltaTime();
    if (dt > 0) {
        velocity = lastDragDelta * (1.0f / dt);
    }
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging = false;
    if (!inertia) {
        velocity = {};
    }
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    ScrollByNotches(data.scrollDelta);
}

void ScrollRect::ScrollByNotches(Vector2 notches) {
    if (content == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    Vector2 delta = notches;
    // A wheel that only turns vertically scrolls a horizontal-only view sideways: down (toward
    // the end) shows more of the right.
    if (!vertical && horizontal && delta.x == 0) {
        delta.x = delta.y;
    }
    velocity = {};
    // Toward the end the content moves up (showing its bottom) and left (showing its right).
    MoveContent(Vector2{-delta.x, delta.y} * scrollSensitivity);
}

void ScrollRect::ScrollByPages(float pages) {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    velocity = {};
    // A view 400 high with 40 per notch moves 360; the lower bound makes a view 60 high move 40
    // instead of 20.
    const float page = std::max(view->Size().y - scrollSensitivity, scrollSensitivity);
    MoveContent({0, pages * page});
}

void ScrollRect::Update() {
    Component::Update();
    if (dragging || content == nullptr || (velocity.x == 0 && velocity.y == 0)) {
        return;
    }
    const float dt = GetRuntime().GetTime().DeltaTime();
    if (dt <= 0) {
        return;
    }
    const Vector2 before = content->AnchoredPosition();
    MoveContent(velocity * dt);
    const Vector2 moved = content->AnchoredPosition() - before;
    // A power of the time step keeps the decay independent of the frame rate: at 0.135, half a
    // second leaves about 37 percent, in one step or many.
    const float decay = std::pow(decelerationRate, dt);
    // Motion stopped by an edge stops on that axis.
    velocity = {moved.x == 0 ? 0 : velocity.x * decay, moved.y == 0 ? 0 : velocity.y * decay};
    // Decay alone would take very long to reach zero, so a speed below one unit per second ends
    // the glide.
    if (std::abs(velocity.x) < 1)
        velocity.x = 0;
    if (std::abs(velocity.y) < 1)
        velocity.y = 0;
}

// Later events of a drag under way are ignored, and no glide resumes when the view is enabled
// again.
void ScrollRect::OnDisable() {
    Component::OnDisable();
    dragging = false;
    velocity = {};
}

void ScrollRect::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("content", content);
    reflector.Field("viewport", viewport);
    reflector.Field("horizontal", horizontal);
    reflector.Field("vertical", vertical);
    reflector.Field("inertia", inertia);
    reflector.Field("decelerationRate", decelerationRate);
    reflector.Field("scrollSensitivity", scrollSensitivity);
}

}  // namespace Engine
