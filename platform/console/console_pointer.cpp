// Commands that press, click links and scroll through the engine's pointer input.
#include "platform/console/console.h"

#include <cmath>
#include <cstdlib>

#include "engine/ui/screen.h"
#include "platform/console/console_messages.h"

namespace Larkspur::Platform::Console {
namespace {

// Whether `object` is `ancestor` or lies below it.
bool IsWithin(const Engine::SceneObject* object, const Engine::SceneObject& ancestor) {
    // Climbs from `object` to the root, comparing addresses. The object itself counts as within,
    // and a null object gives false without a step.
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

// Rounds to whole units for messages only; the checks use the exact point. An x of 12.5 is shown
// as 13.
std::string PointText(Engine::Vector2 point) {
    return "(" + std::to_string(static_cast<int>(std::lround(point.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(point.y))) + ")";
}

}  // namespace

// Clicks the control on the target, or says why a user could not. An empty result means the input
// was queued and delivered, not that the app reacted to it.
std::optional<Failure> Console::Click(const Target& target, bool force) {
    Resolved at;
    if (auto failure = ResolveActive(target, at)) {
        return failure;
    }
    auto control = world.controls->FindClickable(*at.object);
    if (!control) {
        return Found("no button or toggle on " + Describe(*at.object));
    }
    // Both state checks come before the forced path, so `force` gets round a control's position
    // and whatever covers it, but not a disabled or non-interactable control.
    if (!control->enabled) {
        return Found("the " + control->kind + " on " + Describe(*at.object) + " is disabled");
    }
    if (!control->interactable) {
        return Found("the " + control->kind + " on " + Describe(*at.object) +
                     " is not interactable");
    }
    if (force) {
        // Queues the control's own action instead of pointer events, so no point, clipping or
        // overlap is looked at. The action is moved out, and `control` is not used after it.
        world.runtime->GetInput().QueueAction(std::move(control->click));
        Deliver();
        return std::nullopt;
    }
    const auto point = world.controls->Middle(*at.object);
    if (!point) {
        return Found("no rectangle on " + Describe(*at.object) + " to click");
    }
    if (auto failure = CheckReachable(*at.object, *point)) {
        return failure;
    }
    // The event system gives the click (and the press) to the first handler above what it
    // hits; a child that takes them itself would get it instead of the control. A text field
    // acts on the press alone, as the focus navigator and the field see the pointer go down.
    const auto hit = world.controls->HitAt(world.runtime->Root(), *point);
    const auto* taker = control->actsOnClick ? hit.clickTaker : hit.pressTaker;
    // CheckReachable accepts a hit on any child of the target, so this stricter test is still
    // needed: a toggle nested at the middle of a button passes there and is named here as the
    // taker.
    if (taker != at.object) {
        return Found((taker != nullptr ? Describe(*taker) : "nothing") + " would take a " +
                     (control->actsOnClick ? "click" : "press") + " at " + PointText(*point) +
                     " on " + Describe(*at.object));
    }
    PressAt(*point);
    return std::nullopt;
}

// Shared by clicks, links and scrolling, which call it before they queue anything. It goes from
// the screen's edge to clipping to the hit test, so the message names the first obstacle in that
// order.
std::optional<Failure> Console::CheckReachable(Engine::SceneObject& object,
                                               Engine::Vector2 point) const {
    // Without a registered screen the bounds are not checked. The edges themselves pass: on a
    // 100x50 screen (100, 50) is accepted and (102, 50) is not.
    if (const auto* screen = world.runtime->Services().TryResolve<Engine::Screen>()) {
        if (point.x < 0 || point.y < 0 || point.x > static_cast<float>(screen->Width()) ||
            point.y > static_cast<float>(screen->Height())) {
            return Found(PointText(point) + " on " + Describe(object) + " lies off the " +
                         std::to_string(screen->Width()) + "x" + std::to_string(screen->Height()) +
                         " screen");
        }
    }
    if (Engine::SceneObject* clipper = world.controls->ClipperAt(object, point)) {
        return Found(PointText(point) + " on " + Describe(object) + " is clipped away by " +
                     Describe(*clipper) + ", outside whose rectangle it lies");
    }
    const auto hit = world.controls->HitAt(world.runtime->Root(), point);
    if (hit.object == nullptr) {
        return Found("nothing that takes pointer input lies at " + PointText(point) + " over " +
                     Describe(object));
    }
    // A hit below the object is fine, such as a label on its button; a hit on its parent or on a
    // sibling fails.
    if (!IsWithin(hit.object, object)) {
        return Found(Describe(*hit.object) + " lies on top of " + Describe(object) + " at " +
                     PointText(point));
    }
    return std::nullopt;
}

// Queues both events at the same point, down before up, and delivers once. Callers check the point
// first, as nothing is checked here.
void Console::PressAt(Engine::Vector2 point) {
    Engine::Input& input = world.runtime->GetInput();
    input.QueuePointer({Engine::PointerEvent::Kind::Down, point, {}});
    input.QueuePointer({Engine::PointerEvent::Kind::Up, point, {}});
    Deliver();
}

// Needs no button or toggle on the target, only a reachable point on the link. `index` counts from
// 0.
std::optional<Failure> Console::ClickLink(const Target& target, std::size_t index) {
    Resolved at;
    if (auto failure = ResolveActive(target, at)) {
        return failure;
    }
    std::string error;
    const auto point = world.controls->LinkPoint(*at.object, index, error);
    if (!point) {
        // LinkPoint has put its reason in `error`, which becomes the failure's text.
        return Found(error);
    }
    if (auto failure = CheckReachable(*at.object, *point)) {
        return failure;
    }
    PressAt(*point);
    return std::nullopt;
}

// `offset` is measured from the target's lower-left corner in canvas units. Unlike Click, it does
// not ask which object would take the click, so plain images and texts can be targets too.
std::optional<Failure> Console::ClickAt(const Target& target, Engine::Vector2 offset) {
    Resolved at;
    if (auto failure = ResolveActive(target, at)) {
        return failure;
    }
    const auto point = world.controls->PointIn(*at.object, offset);
    if (!point) {
        // PointIn gives no point either way, so the rectangle is asked for to tell a target
        // without one from an offset outside it. For a 200 by 50 target, (250, 10) is reported
        // against (200, 50).
        const auto rect = world.controls->LaidOutRect(*at.object);
        if (!rect) {
            return Found("no rectangle on " + Describe(*at.object) + " to click in");
        }
        return Found(PointText(offset) + " lies outside " + Describe(*at.object) + ", which is " +
                     PointText({rect->width, rect->height}) + " units wide and high");
    }
    if (auto failure = CheckReachable(*at.object, *point)) {
        return failure;
    }
    PressAt(*point);
    return std::nullopt;
}

// Sends the wheel to the middle of the target, which need not be the scroll view itself.
std::optional<Failure> Console::Scroll(const Target& target, std::int64_t notches) {
    Resolved at;
    if (auto failure = ResolveActive(target, at)) {
        return failure;
    }
    const auto point = world.controls->Middle(*at.object);
    if (!point) {
        return Found("no rectangle on " + Describe(*at.object) + " to scroll over");
    }
    if (auto failure = CheckReachable(*at.object, *point)) {
        return failure;
    }
    // Without this check the events would go to no scroll view and the command would still count
    // as done.
    if (world.controls->HitAt(world.runtime->Root(), *point).wheelTaker == nullptr) {
        return Found("no scroll view takes the wheel over " + Describe(*at.object));
    }
    // One event per notch, as a wheel sends them.
    const float step = notches < 0 ? -1.0f : 1.0f;
    Engine::Input& input = world.runtime->GetInput();
    // For -3 this queues three events of -1 each, all before the one Deliver. For 0 it queues
    // none, though the checks above have still been made.
    for (std::int64_t i = 0; i < std::abs(notches); ++i) {
        input.QueuePointer({Engine::PointerEvent::Kind::Wheel, *point, {0, step}});
    }
    Deliver();
    return std::nullopt;
}

}  // namespace Larkspur::Platform::Console
