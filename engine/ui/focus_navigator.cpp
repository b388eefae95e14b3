/*
 * Moves a keyboard focus over the controls and text links that can be reached, and turns keys into
 * steps, presses, page turns and scrolling. The list of stops is searched afresh whenever it is
 * needed; between calls only a Held is kept, whose life token must be checked before its pointers
 * are used. ProcessFrame drives it all: pointer presses first, then the focused control's own
 * input, then paging and scrolling, and last Refresh, which settles the focus on a usable stop
 * before Step or a press acts on it. Stops that lose the focus while still alive are remembered in
 * `earlier`, so that it can return to them.
 */
#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <iterator>

#include "engine/core/exceptions.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler_search.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/raycast.h"
#include "engine/ui/reachable_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/selectable.h"

namespace Engine {

namespace {

// Enough for any path back through screens and popups; older entries are dropped first.
constexpr std::size_t MostEarlier = 16;

// A stop without a control is a link, which has no disabled state here and counts as usable.
bool Usable(const FocusStop& stop) {
    return stop.control == nullptr || stop.control->IsInteractable();
}

// A stop holds either a control or a text; without a control, the text must be set.
SceneObject& ObjectOf(const FocusStop& stop) {
    return stop.control != nullptr ? stop.control->Object() : stop.text->Object();
}

// Scrolls every scroll view around the stop so that it shows.
void Reveal(const FocusStop& stop) {
    std::optional<Rect> area;
    if (stop.control != nullptr) {
        if (auto* rect = stop.control->GetComponent<RectTransform>()) {
            area = rect->WorldRect();
        }
    } else {
        area = stop.text->LinkArea(stop.link);
    }
    // A control without a rectangle, or a link without an area, has nothing to scroll to.
    if (!area) {
        return;
    }
    // The walk starts at the parent, so a scroll view that is itself the stop is not asked to
    // scroll to itself.
    for (SceneObject* above = ObjectOf(stop).Parent(); above != nullptr; above = above->Parent()) {
        if (auto* view = above->GetComponent<ScrollRect>();
            view != nullptr && view->IsActiveAndEnabled()) {
            view->ScrollToShow(*area);
        }
    }
}

// A click on the link where a finger would press it, for the first click handler on the
// text's object: what opens a link is the text's own handler, as for a pointer.
void ClickLink(RichText& text, std::size_t link) {
    const auto point = text.LinkPoint(link);
    if (!point) {
        return;
    }
    auto* handler =
        dynamic_cast<PointerClickHandler*>(FindPointerHandler<PointerClickHandler>(&text.Object()));
    // The cast passes null through, so this one check also covers a search that found no handler.
    if (handler != nullptr) {
        PointerEventData data;
        data.position = *point;
        data.pressPosition = *point;
        data.pressTarget = &text.Object();
        handler->OnPointerClick(data);
    }
}

}  // namespace

// A default Held has an empty token and so counts as not alive: callers treat no focus and a
// destroyed target alike.
bool FocusNavigator::Held::Alive() const {
    return !alive.expired();
}

// Only addresses and the link index are compared, and an address can be reused after destruction,
// so callers ask Alive first.
bool FocusNavigator::Held::Is(const FocusStop& stop) const {
    return control != nullptr ? control == stop.control
                              : text != nullptr && text == stop.text && link == stop.link;
}

FocusNavigator::FocusNavigator(Runtime& runtimeOf, const Screen& shownOn)
    : runtime(runtimeOf), screen(shownOn) {}

ReachableUi FocusNavigator::Reachable() const {
    return FindReachableUi(runtime.Root(), {0, 0, static_cast<float>(screen.Width()),
                                            static_cast<float>(screen.Height())});
}

Selectable* FocusNavigator::Focused() const {
    return focus.Alive() ? focus.control : nullptr;
}

RichText* FocusNavigator::FocusedLinkText() const {
    return focus.Alive() ? focus.text : nullptr;
}

void FocusNavigator::Focus(const Held& held) {
    // Focusing what is already held leaves the revision alone and calls nobody; only the token is
    // renewed.
    if (held.control == focus.control && held.text == focus.text && held.link == focus.link) {
        focus = held;
        return;
    }
    ++revision;
    // Taken before `focus` is overwritten, and through Focused, so a control that has been
    // destroyed is not told that it lost the focus.
    Selectable* left = Focused();
    focus = held;
    if (left != nullptr) {
        RunGuarded("focus change", [left] { left->OnFocusChanged(false); });
    }
    // Read again after the first callback has run: if that callback destroyed the new control,
    // this yields null and no call is made.
    if (Selectable* came = Focused()) {
        RunGuarded("focus change", [came] { came->OnFocusChanged(true); });
    }
}

// Null clears the focus. The life token is fetched here, so callers can build a stop by hand from
// bare pointers.
void FocusNavigator::Focus(const FocusStop* stop) {
    if (stop == nullptr) {
        Focus(Held{});
    } else if (stop->control != nullptr) {
        Focus(Held{stop->control, nullptr, 0, stop->control->LifeToken()});
    } else {
        Focus(Held{nullptr, stop->text, stop->link, stop->text->LifeToken()});
    }
}

// Does not check that the control is reachable or interactable; if it is not, the next Refresh
// moves the focus on or clears it.
void FocusNavigator::FocusOn(Selectable& control) {
    const FocusStop stop{&control, nullptr, 0, {}};
    Focus(&stop);
}

// Keeps the focus if it is still a usable stop. Otherwise it tries, in this order, a neighbour of
// a disabled stop, the most recent earlier focus that is usable again, and the first usable stop;
// if there is none, the focus is cleared.
void FocusNavigator::Refresh() {
    const ReachableUi ui = Reachable();
    const auto& stops = ui.stops;
    const auto find = [&stops](const Held& held) {
        return held.Alive() ? std::find_if(stops.begin(), stops.end(),
                                           [&held](const FocusStop& s) { return held.Is(s); })
                            : stops.end();
    };
    const auto first = [&stops](auto from) { return std::find_if(from, stops.end(), Usable); };
    if (focus.Alive()) {
        if (const auto at = find(focus); at != stops.end()) {
            if (Usable(*at)) {
                return;
            }
            // Disabled where it stands: on to the next stop, or back at the end.
            if (const auto next = first(at); next != stops.end()) {
                Focus(&*next);
                return;
            }
            // A reverse iterator made from `at` refers to the element before it, so the search
            // starts at the previous stop.
            const auto before = std::find_if(std::make_reverse_iterator(at), stops.rend(), Usable);
            Focus(before != stops.rend() ? &*before : nullptr);
            return;
        }
        // Alive but no longer among the stops, for instance behind a popup: remembered, so that
        // the focus can return once it is reachable again. A destroyed target is not kept.
        earlier.push_back(focus);
        if (earlier.size() > MostEarlier) {
            earlier.erase(earlier.begin());
        }
    }
    for (auto back = earlier.rbegin(); back != earlier.rend(); ++back) {
        if (const auto at = find(*back); at != stops.end() && Usable(*at)) {
            // Back where it was: what the focus left after it belongs to screens now gone.
            const Held held = *back;
            // base() lies one past the element, hence the step back: in A, B, C with `back` at B
            // it refers to C, so B and C go and A stays. Erasing invalidates `back`, so the entry
            // was copied out first.
            earlier.erase(std::prev(back.base()), earlier.end());
            Focus(held);
            return;
        }
    }
    const auto start = first(stops.begin());
    Focus(start != stops.end() ? &*start : nullptr);
}

// Moves by one usable stop, wrapping at both ends, and scrolls the new stop into view; `direction`
// is 1 or -1.
void FocusNavigator::Step(int direction) {
    const ReachableUi ui = Reachable();
    std::vector<const FocusStop*> usable;
    for (const FocusStop& stop : ui.stops) {
        if (Usable(stop)) {
            // These pointers lead into `ui.stops`, so they are valid only as long as `ui` lives.
            usable.push_back(&stop);
        }
    }
    if (usable.empty()) {
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(usable.size());
    const auto at = std::find_if(usable.begin(), usable.end(), [this](const FocusStop* stop) {
        return focus.Alive() && focus.Is(*stop);
    });
    const FocusStop* next = nullptr;
    // With no focus among the usable stops, going forward enters at the first and going backward
    // at the last.
    if (at == usable.end()) {
        next = direction > 0 ? usable.front() : usable.back();
    } else {
        // Adding n keeps the remainder from going negative: from index 0 of 4 stops, a step of -1
        // gives (0 - 1 + 4) % 4 = 3.
        const std::ptrdiff_t index = ((at - usable.begin()) + direction + n) % n;
        next = usable[static_cast<std::size_t>(index)];
    }
    Focus(next);
    Reveal(*next);
}

// Prefers a link under the pointer, then the nearest interactable control from the hit object
// upwards. If neither is found, the focus stays where it was.
void FocusNavigator::FocusAt(Vector2 pointer) {
    Graphic* hit = RaycastTopmost(runtime.Root(), pointer);
    if (auto* text = dynamic_cast<RichText*>(hit); text != nullptr) {
        if (const int link = text->FindIntersectingLink(pointer); link >= 0) {
            const FocusStop stop{nullptr, text, static_cast<std::size_t>(link), {}};
            const ReachableUi ui = Reachable();
            // A link that is not among the stops would lose the focus again at the next Refresh,
            // so such a press falls through to the controls around the text.
            const bool reachable = std::any_of(
                ui.stops.begin(), ui.stops.end(),
                [&stop](const FocusStop& s) { return s.text == stop.text && s.link == stop.link; });
            if (reachable) {
                Focus(&stop);
                return;
            }
        }
    }
    for (SceneObject* object = hit != nullptr ? &hit->Object() : nullptr; object != nullptr;
         object = object->Parent()) {
        if (auto* control = object->GetComponent<Selectable>();
            control != nullptr && control->IsInteractable()) {
            const FocusStop stop{control, nullptr, 0, {}};
            Focus(&stop);
            return;
        }
    }
}

void FocusNavigator::PageStrip(bool towardRight) {
    const ReachableUi ui = Reachable();
    if (ui.strips.empty()) {
        return;
    }
    ScrollSnap& strip = *ui.strips.back().component;  // the topmost
    // The key's arrow keeps its direction: while the layout is mirrored the next page is the
    // one on the left.
    RectTransform* content = strip.Content();
    // The inequality flips the direction when mirrored: the right arrow gives true != true, which
    // is false, so it goes to the previous panel.
    const bool forward = towardRight != (content != nullptr && content->Mirrored());
    if (forward) {
        strip.GoToNextPanel();
    } else {
        strip.GoToPreviousPanel();
    }
}

// Scrolls one vertical view: one that contains the focused object if there is such a view, so that
// keys act where the user is, and does nothing when no vertical view is reachable.
void FocusNavigator::ScrollView(ScrollStep step) {
    const ReachableUi ui = Reachable();
    const Selectable* focused = Focused();
    const SceneObject* focusedObject = focused != nullptr             ? &focused->Object()
                                       : FocusedLinkText() != nullptr ? &FocusedLinkText()->Object()
                                                                      : nullptr;
    ScrollRect* chosen = nullptr;
    for (auto view = ui.views.rbegin(); view != ui.views.rend() && chosen == nullptr; ++view) {
        if (!view->component->Vertical()) {
            continue;
        }
        for (const SceneObject* o = focusedObject; o != nullptr; o = o->Parent()) {
            if (o == &view->component->Object()) {
                chosen = view->component;  // the one holding the focus
                break;
            }
        }
    }
    // The loop condition includes `chosen`, so this pass is skipped when the first one found a
    // view.
    for (auto view = ui.views.rbegin(); view != ui.views.rend() && chosen == nullptr; ++view) {
        if (view->component->Vertical()) {
            chosen = view->component;  // else the topmost
        }
    }
    if (chosen == nullptr) {
        return;
    }
    switch (step) {
        case ScrollStep::NotchBack:
        case ScrollStep::NotchOn:
            chosen->ScrollByNotches({0, step == ScrollStep::NotchOn ? 1.0f : -1.0f});
            break;
        case ScrollStep::PageBack:
        case ScrollStep::PageOn:
            chosen->ScrollByPages(step == ScrollStep::PageOn ? 1.0f : -1.0f);
            break;
        case ScrollStep::Start:
        case ScrollStep::End:
            // Vertically 1 is the content's top.
            chosen->StopMovement();
            // Movement is stopped beforehand, so that a scroll still in motion does not carry the
            // view away from the end set here.
            chosen->SetVerticalNormalizedPosition(step == ScrollStep::Start ? 1.0f : 0.0f);
            break;
    }
}

void FocusNavigator::ProcessFrame() {
    Input& input = runtime.GetInput();
    for (const PointerEvent& event : input.PointerEvents()) {
        if (event.kind == PointerEvent::Kind::Down) {
            // A pointer press hides the ring but still moves the focus, so keys used later carry
            // on from where the user pressed.
            ringVisible = false;
            FocusAt(event.position);
        }
    }
    // The control sees the input before the keys are read below, so anything it changes there
    // already counts for them.
    if (Selectable* control = Focused(); control != nullptr && control->IsInteractable()) {
        RunGuarded("focused input", [control, &input] { control->OnFocusedInput(input); });
    }
    const bool forward = input.GetKeyDown(Key::Tab);
    const bool backward = input.GetKeyDown(Key::ShiftTab);
    const bool press = input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space);
    const bool left = input.GetKeyDown(Key::Left);
    const bool right = input.GetKeyDown(Key::Right);
    // Both arrows in one frame cancel out. Paging and scrolling need neither a visible ring nor a
    // refreshed focus, so they are handled before those steps.
    if (left != right) {
        RunGuarded("page key", [&] { PageStrip(right); });
    }
    const struct {
        Key back;
        Key on;
        ScrollStep backStep;
        ScrollStep onStep;
    } scrollKeys[] = {
        {Key::Up, Key::Down, ScrollStep::NotchBack, ScrollStep::NotchOn},
        {Key::PageUp, Key::PageDown, ScrollStep::PageBack, ScrollStep::PageOn},
        {Key::Home, Key::End, ScrollStep::Start, ScrollStep::End},
    };
    for (const auto& keys : scrollKeys) {
        if (const bool back = input.GetKeyDown(keys.back), on = input.GetKeyDown(keys.on);
            back != on) {
            RunGuarded("scroll key", [&] { ScrollView(on ? keys.onStep : keys.backStep); });
        }
    }
    // Without a navigation key the frame ends here, which spares it the search for stops in
    // Refresh.
    if (!forward && !backward && !press) {
        return;
    }
    Refresh();
    // While the ring is hidden, the first key only shows it: nothing moves or is pressed before
    // the user can see where the focus is.
    if (!ringVisible) {
        ringVisible = true;
        return;
    }
    // The step comes before the press, so Tab and Return in the same frame press the stop just
    // moved to.
    if (forward != backward) {
        Step(forward ? 1 : -1);
    }
    if (!press) {
        return;
    }
    if (Selectable* control = Focused()) {
        RunGuarded("key press", [control] { control->Press(); });
    } else if (RichText* text = FocusedLinkText()) {
        RunGuarded("key press", [text, link = focus.link] { ClickLink(*text, link); });
    }
}

// Gives the area to draw the focus ring around, or nothing while the ring is hidden or the focus
// has no visible area.
std::optional<Rect> FocusNavigator::RingRect() const {
    if (!ringVisible) {
        return std::nullopt;
    }
    Rect visible;
    // Being interactable is not required: a control disabled while focused keeps its ring until
    // the next Refresh moves the focus on.
    if (const Selectable* control = Focused();
        control != nullptr && control->IsActiveAndEnabled()) {
        visible = VisibleRect(control->Object());
    } else if (RichText* text = FocusedLinkText(); text != nullptr && text->IsActiveAndEnabled()) {
        if (const auto area = text->LinkArea(focus.link)) {
            visible = VisibleRect(text->Object(), *area);
        }
    }
    if (visible.width <= 0 || visible.height <= 0) {
        return std::nullopt;
    }
    return visible;
}

}  // namespace Engine
