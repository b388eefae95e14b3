// Expectations on the scene's objects and the UI controls on them.
#include "platform/console/console.h"

#include <cmath>

#include "platform/console/console_messages.h"

namespace Larkspur::Platform::Console {

// Needs only the resolved object, so it goes through Resolve and never touches world.controls,
// unlike the other checks here. A target that does not resolve fails even when the script expects
// it to be inactive.
std::optional<Failure> Console::ExpectActive(const Target& target, bool active) const {
    Resolved at;
    if (auto failure = Resolve(target, at)) {
        return failure;
    }
    const bool isActive = at.object->ActiveInHierarchy();
    if (isActive == active) {
        return std::nullopt;
    }
    // Reached only on a mismatch, so an inactive object here was expected to be active, and the
    // message gives the reason it is not.
    return Found(isActive ? Describe(*at.object) + " is active" : InactiveReason(*at.object));
}

std::optional<Failure> Console::ExpectText(const Target& target, const std::string& text) const {
    Resolved at;
    // ResolveControl rather than Resolve, because the code below dereferences world.controls
    // without a null check of its own.
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    // Nullopt means there is no text component; an empty string is a real text and matches an
    // expected empty one.
    const auto actual = world.controls->Text(*at.object);
    if (!actual) {
        return Found("no text component on " + Describe(*at.object));
    }
    if (*actual == text) {
        return std::nullopt;
    }
    // A script may write a text as it shows, without its markup.
    const auto visible = world.controls->VisibleText(*at.object);
    if (visible && *visible == text) {
        return std::nullopt;
    }
    std::string found = "the text of " + Describe(*at.object) + " is " + Quoted(*actual);
    // VisibleText returns the written text by default, so the shown form is added only where it
    // tells the reader something more.
    if (visible && *visible != *actual) {
        found += ", shown as " + Quoted(*visible);
    }
    return Found(found);
}

// Compares the control's own flag alone: whether the object is active in the hierarchy is not
// asked here.
std::optional<Failure> Console::ExpectInteractable(const Target& target, bool interactable) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto actual = world.controls->Interactable(*at.object);
    if (!actual) {
        return Found("no selectable control on " + Describe(*at.object));
    }
    if (*actual == interactable) {
        return std::nullopt;
    }
    return Found(Describe(*at.object) + (*actual ? " is interactable" : " is not interactable"));
}

std::optional<Failure> Console::ExpectToggle(const Target& target, bool on) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto isOn = world.controls->ToggleIsOn(*at.object);
    if (!isOn) {
        return Found("no toggle on " + Describe(*at.object));
    }
    // Compares the value inside the optional; testing the optional itself would take a toggle that
    // is off for one that is on.
    if (*isOn == on) {
        return std::nullopt;
    }
    return Found("the toggle on " + Describe(*at.object) + (*isOn ? " is on" : " is off"));
}

std::optional<Failure> Console::ExpectScroll(const Target& target, Command::Place place) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto standing = world.controls->ScrollPosition(*at.object);
    if (!standing) {
        return Found("no scroll view on " + Describe(*at.object));
    }
    // Within a canvas unit of an end counts as there: less than a pixel on any screen, and
    // more than a float's error in the layout.
    constexpr float Slack = 1;
    const bool top = standing->fromStart <= Slack;
    const bool bottom = standing->toEnd <= Slack;
    // Content that fits stands at both ends, so it satisfies Top and Bottom but never Between.
    // With 0.6 from the start and 240 to the end, only Top holds; with 1.4 and 240, only Between
    // does.
    const bool holds = place == Command::Place::Top      ? top
                       : place == Command::Place::Bottom ? bottom
                                                         : !top && !bottom;
    if (holds) {
        return std::nullopt;
    }
    const std::string where = top && bottom ? "at the top and the bottom (its content fits)"
                              : top         ? "at the top"
                              : bottom      ? "at the bottom"
                                            : "between the top and the bottom";
    // The distances are rounded for the message only, after the comparison: 1.4 units from the
    // start prints as 1 yet was judged to be past the slack.
    return Found("the scroll view on " + Describe(*at.object) + " stands " + where + " (" +
                 std::to_string(static_cast<int>(std::lround(standing->fromStart))) +
                 " units from the top, " +
                 std::to_string(static_cast<int>(std::lround(standing->toEnd))) +
                 " from the bottom)");
}

}  // namespace Larkspur::Platform::Console
