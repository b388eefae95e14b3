#pragma once

#include "engine/core/math.h"

namespace Engine {

class SceneObject;

// What a UI control learns of a pointer event. Positions are screen pixels (origin
// bottom-left). There is no camera: every canvas covers the screen.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;                       // movement since the previous event of this press
    Vector2 scrollDelta;                 // wheel notches: positive toward the end (PointerEvent)
    SceneObject* pressTarget = nullptr;  // the object that was hit when the press began
};

// Components take part in pointer input by also deriving from these. The event system
// delivers each event to the first enabled component on an active object that handles it,
// starting at the object under the pointer and going up through its ancestors.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A click: pressed and released over the same handler, with no drag taken by another one
// in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// A drag begins when a pressed pointer has moved further than the event system's drag
// threshold; the handler found from the press point then receives the whole drag.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace Engine
