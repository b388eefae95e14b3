#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

class Component;
class Runtime;
class SceneObject;
class Selectable;

// Turns the frame's pointer events into UI events, in the input phase (InstallUiServices adds
// the frame hook), so that click listeners run there.
// - Down: the topmost raycast target under the pointer is the press target; the first
//   PointerDownHandler from it upwards gets OnPointerDown.
// - Move while pressed: once the pointer is further than `DragThreshold()` pixels from the
//   press, the first DragHandler from the press target upwards gets the drag (OnBeginDrag,
//   then OnDrag per move). A drag taken by another handler than the click's cancels the click.
// - Up: OnEndDrag, OnPointerUp for the down handler, then OnPointerClick when the first
//   PointerClickHandler above the release point is the one found above the press point.
// - Wheel: the first ScrollHandler above the pointer gets OnScroll.
// Handlers are components that are enabled on active objects when they are found. A handler
// that is gone by the time a later event of its press arrives is skipped.
//
// Click(selectable) is the console's path: it queues the control's Press for the input phase
// of the next frame, where it runs before the pointer events of that frame; checking that the
// control is active and interactable is the caller's part (Press checks again). Main thread.
class EventSystem {
public:
    explicit EventSystem(Runtime& runtime) : runtime(runtime) {}

    // The input phase's step: dispatches Input::PointerEvents() of this frame.
    void ProcessFrame();
    void Click(Selectable& selectable);

    [[nodiscard]] float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }

    // The object under the last pointer press (while the pointer is down), or null.
    [[nodiscard]] SceneObject* PressTarget() const { return pressed ? pressTarget : nullptr; }

private:
    void OnDown(Vector2 position);
    void OnMove(Vector2 position);
    void OnUp(Vector2 position);
    void OnWheel(Vector2 position, Vector2 scroll);
    [[nodiscard]] SceneObject* HitObject(Vector2 position);
    // Drops the stored handlers of a press that are no longer part of the scene.
    void Revalidate();
    [[nodiscard]] PointerEventData Data(Vector2 position) const;

    Runtime& runtime;
    float dragThreshold = 10;

    bool pressed = false;
    std::int64_t validatedFrame = 0;  // the stored handlers were seen in the scene then
    Vector2 pressPosition;
    Vector2 lastPosition;
    SceneObject* pressTarget = nullptr;
    Component* downHandler = nullptr;
    Component* clickHandler = nullptr;
    Component* dragCandidate = nullptr;
    bool dragging = false;
    bool clickEligible = false;
};

}  // namespace Engine
