/*
 * Sends a frame's pointer events, one after the other, to handlers found by raycasting the scene.
 * A press fixes its target and its down, click and drag handlers; the moves and the release that
 * follow use these stored pointers, and the release clears them. The pointers are raw and can
 * outlive their objects, so moves and releases check them against the scene before use. Wheel
 * events need no press, and Click queues an action instead of taking the pointer path.
 */
#include "engine/ui/event_system.h"

#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler_search.h"
#include "engine/ui/raycast.h"
#include "engine/ui/selectable.h"

namespace Engine {

namespace {

// Casts from Component to the handler interface; the result is null for a null component and for
// one that does not implement H.
template <class H>
H* As(Component* component) {
    return component != nullptr ? dynamic_cast<H*>(component) : nullptr;
}

// Compares addresses and does not read through `wanted`, which may point to a component that is
// already freed. A match that is marked destroyed counts as absent.
bool Contains(SceneObject& object, const Component* wanted) {
    for (const auto& component : object.Components()) {
        if (component.get() == wanted) {
            return !component->IsDestroyed();
        }
    }
    for (const auto& child : object.Children()) {
        if (Contains(*child, wanted)) {
            return true;
        }
    }
    return false;
}

bool ContainsObject(SceneObject& object, const SceneObject* wanted) {
    if (&object == wanted) {
        return !object.IsDestroyed();
    }
    for (const auto& child : object.Children()) {
        if (ContainsObject(*child, wanted)) {
            return true;
        }
    }
    return false;
}

}  // namespace

PointerEventData EventSystem::Data(Vector2 position) const {
    PointerEventData data;
    data.position = position;
    data.pressPosition = pressPosition;
    // Measured from lastPosition, so a move must update lastPosition only after its handlers have
    // run.
    data.delta = position - lastPosition;
    data.pressTarget = pressTarget;
    return data;
}

SceneObject* EventSystem::HitObject(Vector2 position) {
    Graphic* hit = RaycastTopmost(runtime.Root(), position);
    return hit != nullptr ? &hit->Object() : nullptr;
}

void EventSystem::Revalidate() {
    // Destruction completes only at the end of a frame, so handlers found in this frame are
    // still there; older ones are looked for in the scene.
    if (validatedFrame == runtime.GetTime().FrameCount()) {
        return;
    }
    validatedFrame = runtime.GetTime().FrameCount();
    SceneObject& root = runtime.Root();
    // A drag handler dropped here leaves `dragging` set; the later casts of the null pointer then
    // skip its callbacks.
    for (Component** handler : {&downHandler, &clickHandler, &dragCandidate}) {
        if (*handler != nullptr && !Contains(root, *handler)) {
            *handler = nullptr;
        }
    }
    if (pressTarget != nullptr && !ContainsObject(root, pressTarget)) {
        pressTarget = nullptr;
    }
}

void EventSystem::ProcessFrame() {
    for (const PointerEvent& event : runtime.GetInput().PointerEvents()) {
        switch (event.kind) {
            case PointerEvent::Kind::Down:
                OnDown(event.position);
                break;
            case PointerEvent::Kind::Move:
                OnMove(event.position);
                break;
            case PointerEvent::Kind::Up:
                OnUp(event.position);
                break;
            case PointerEvent::Kind::Wheel:
                OnWheel(event.position, event.scroll);
                break;
        }
    }
}

void EventSystem::OnDown(Vector2 position) {
    if (pressed) {
        OnUp(lastPosition);  // a press without its release: end the old one first
    }
    pressed = true;
    // The handlers found below are current, so Revalidate need not look for them again in this
    // frame.
    validatedFrame = runtime.GetTime().FrameCount();
    pressPosition = position;
    lastPosition = position;
    dragging = false;
    pressTarget = HitObject(position);
    downHandler = FindPointerHandler<PointerDownHandler>(pressTarget);
    clickHandler = FindPointerHandler<PointerClickHandler>(pressTarget);
    dragCandidate = FindPointerHandler<DragHandler>(pressTarget);
    clickEligible = clickHandler != nullptr;
    if (auto* handler = As<PointerDownHandler>(downHandler)) {
        RunGuarded("pointer down", [&] { handler->OnPointerDown(Data(position)); });
    }
}

void EventSystem::OnMove(Vector2 position) {
    if (!pressed) {
        lastPosition = position;
        return;
    }
    Revalidate();
    if (!dragging && dragCandidate != nullptr) {
        const Vector2 d = position - pressPosition;
        // With the default threshold of 10, a move of (6, 8) has a length of exactly 10 and starts
        // nothing, while (8, 8), about 11.3, begins the drag. That same move then also sends the
        // first OnDrag.
        if (std::sqrt(d.x * d.x + d.y * d.y) > dragThreshold) {
            dragging = true;
            if (dragCandidate != clickHandler) {
                clickEligible = false;
            }
            if (auto* handler = As<DragHandler>(dragCandidate)) {
                RunGuarded("begin drag", [&] { handler->OnBeginDrag(Data(position)); });
            }
        }
    }
    if (dragging) {
        if (auto* handler = As<DragHandler>(dragCandidate)) {
            RunGuarded("drag", [&] { handler->OnDrag(Data(position)); });
        }
    }
    lastPosition = position;
}

void EventSystem::OnUp(Vector2 position) {
    if (!pressed) {
        return;
    }
    Revalidate();
    if (!(position == lastPosition)) {
        OnMove(position);  // the release point counts as the drag's last position
    }
    // Built after the move above has set lastPosition, so the closing events carry a delta of
    // zero.
    const PointerEventData data = Data(position);
    if (dragging) {
        if (auto* handler = As<DragHandler>(dragCandidate)) {
            RunGuarded("end drag", [&] { handler->OnEndDrag(data); });
        }
    }
    // The component that took the press hears of the release only if it implements
    // PointerUpHandler as well.
    if (auto* handler = As<PointerUpHandler>(downHandler)) {
        RunGuarded("pointer up", [&] { handler->OnPointerUp(data); });
    }
    // Handlers are compared, not hit objects, so the pointer may slide from one child of a button
    // to another and still click.
    if (clickEligible && clickHandler != nullptr &&
        FindPointerHandler<PointerClickHandler>(HitObject(position)) == clickHandler) {
        if (auto* handler = As<PointerClickHandler>(clickHandler)) {
            RunGuarded("pointer click", [&] { handler->OnPointerClick(data); });
        }
    }
    // Reset last, so that PressTarget() still answers while the closing handlers run.
    pressed = false;
    dragging = false;
    downHandler = nullptr;
    clickHandler = nullptr;
    dragCandidate = nullptr;
    pressTarget = nullptr;
    lastPosition = position;
}

void EventSystem::OnWheel(Vector2 position, Vector2 scroll) {
    Component* found = FindPointerHandler<ScrollHandler>(HitObject(position));
    if (auto* handler = As<ScrollHandler>(found)) {
        // Data() would mix in the position and target of a press in progress, so the scroll data
        // is filled separately.
        PointerEventData data;
        data.position = position;
        data.pressPosition = position;
        data.scrollDelta = scroll;
        RunGuarded("scroll", [&] { handler->OnScroll(data); });
    }
}

void EventSystem::Click(Selectable& selectable) {
    std::weak_ptr<const bool> alive = selectable.AliveToken();
    Selectable* target = &selectable;
    // The control may be destroyed before the queue runs. The weak token does not keep it alive,
    // and `target` is used only if the token still exists and reads true.
    runtime.GetInput().QueueAction([alive, target] {
        if (auto token = alive.lock(); token && *token) {
            target->Press();
        }
    });
}

}  // namespace Engine
