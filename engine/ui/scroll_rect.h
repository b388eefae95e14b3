#pragma once

#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

class RectTransform;

// A scroll view: moves its `content` rectangle inside its `viewport` (its own rectangle when
// none is set) along the enabled axes, by drag, by the wheel and by code. The content never
// leaves the viewport's edges (clamped movement); content smaller than the viewport along an
// axis rests at the viewport's top (vertical) or left (horizontal) edge.
//
// The normalized position is 0..1 per axis: horizontal 0 shows the content's left edge, 1
// its right; vertical 0 its bottom, 1 its top. Along an axis whose content fits, it reads 0
// horizontally and 1 vertically (the resting place) and setting it changes nothing. With
// `inertia`, a drag's release velocity carries on and decays by `decelerationRate` per
// second of game time. A wheel notch moves `scrollSensitivity` canvas units (fractions of a
// notch, from precise wheels and touchpads, move as far as their fraction): positive steps
// toward the end, the content's bottom or right. Main thread only.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    [[nodiscard]] RectTransform* Content() const { return content; }
    void SetContent(RectTransform* value) { content = value; }
    [[nodiscard]] RectTransform* Viewport() const;
    void SetViewport(RectTransform* value) { viewport = value; }

    [[nodiscard]] bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    [[nodiscard]] bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    [[nodiscard]] bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }

    [[nodiscard]] Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    [[nodiscard]] float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    // Canvas units per second; zero stops the motion.
    [[nodiscard]] Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = {}; }
    [[nodiscard]] bool IsDragging() const { return dragging; }

    // Moves the content as the wheel does, by `notches` (positive toward the end), unless the
    // view is not active and enabled.
    void ScrollByNotches(Vector2 notches);
    // Moves the content vertically by `pages` views' heights less one notch (positive toward
    // the end), so that a line at the edge stays in sight, as PageDown does in a reader.
    void ScrollByPages(float pages);
    // Moves the content the least that shows `worldRect` (screen pixels, a part of the
    // content) inside the viewport; one larger than the viewport shows its top or left edge.
    void ScrollToShow(const Rect& worldRect);

    // Invoked with the normalized position whenever the content moved.
    [[nodiscard]] ListenerList<Vector2>& OnValueChanged() { return onValueChanged; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    void Reflect(Reflector& reflector) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    // Moves the content by `delta` canvas units along the enabled axes, within bounds.
    void MoveContent(Vector2 delta);
    void SetAxis(int axis, float value);
    void Clamp();

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40;

    bool dragging = false;
    Vector2 dragStartContent;
    Vector2 velocity;
    Vector2 lastDragDelta;
    ListenerList<Vector2> onValueChanged;
};

}  // namespace Engine
