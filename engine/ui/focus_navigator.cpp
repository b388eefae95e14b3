#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <iterator>

#include "engine/core/exceptions.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"
#include "engine/ui/reachable_controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/selectable.h"

namespace Engine {

namespace {

// Enough for any path back through screens and popups; older entries are dropped first.
constexpr std::size_t MostEarlier = 16;

bool Usable(const Reachable<Selectable>& control) {
    return control.component->IsInteractable();
}

auto Find(const std::vector<Reachable<Selectable>>& controls, const Selectable* control) {
    return std::find_if(controls.begin(), controls.end(),
                        [control](const auto& c) { return c.component == control; });
}

Rect ScreenRect(const Screen& screen) {
    return {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

// Scrolls every scroll view around the control so that it shows.
void Reveal(Selectable& control) {
    auto* rect = control.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    for (SceneObject* above = control.Object().Parent(); above != nullptr;
         above = above->Parent()) {
        if (auto* view = above->GetComponent<ScrollRect>();
            view != nullptr && view->IsActiveAndEnabled()) {
            view->ScrollToShow(rect->WorldRect());
        }
    }
}

}  // namespace

Selectable* FocusNavigator::Held::Get() const {
    const auto token = alive.lock();
    return token && *token ? control : nullptr;
}

FocusNavigator::FocusNavigator(Runtime& runtimeOf, const Screen& shownOn)
    : runtime(runtimeOf), screen(shownOn) {}

Selectable* FocusNavigator::Focused() const {
    return focus.Get();
}

void FocusNavigator::Focus(Selectable* control) {
    focus = control != nullptr ? Held{control, control->AliveToken()} : Held{};
}

void FocusNavigator::Refresh() {
    const ReachableUi ui = FindReachableUi(runtime.Root(), ScreenRect(screen));
    const auto& controls = ui.controls;
    if (Selectable* current = focus.Get()) {
        if (const auto at = Find(controls, current); at != controls.end()) {
            if (Usable(*at)) {
                return;
            }
            // Disabled where it stands: on to the next control, or back at the end.
            if (const auto next = std::find_if(at, controls.end(), Usable);
                next != controls.end()) {
                Focus(next->component);
                return;
            }
            const auto before =
                std::find_if(std::make_reverse_iterator(at), controls.rend(), Usable);
            Focus(before != controls.rend() ? before->component : nullptr);
            return;
        }
        earlier.push_back(focus);
        if (earlier.size() > MostEarlier) {
            earlier.erase(earlier.begin());
        }
    }
    for (auto back = earlier.rbegin(); back != earlier.rend(); ++back) {
        Selectable* control = back->Get();
        if (const auto at = Find(controls, control);
            control != nullptr && at != controls.end() && Usable(*at)) {
            // Back where it was: what the focus left after it belongs to screens now gone.
            earlier.erase(std::prev(back.base()), earlier.end());
            Focus(control);
            return;
        }
    }
    const auto first = std::find_if(controls.begin(), controls.end(), Usable);
    Focus(first != controls.end() ? first->component : nullptr);
}

void FocusNavigator::Step(int direction) {
    const ReachableUi ui = FindReachableUi(runtime.Root(), ScreenRect(screen));
    std::vector<Selectable*> usable;
    for (const auto& control : ui.controls) {
        if (Usable(control)) {
            usable.push_back(control.component);
        }
    }
    if (usable.empty()) {
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(usable.size());
    const auto at = std::find(usable.begin(), usable.end(), focus.Get());
    Selectable* next = nullptr;
    if (at == usable.end()) {
        next = direction > 0 ? usable.front() : usable.back();
    } else {
        const std::ptrdiff_t index = ((at - usable.begin()) + direction + n) % n;
        next = usable[static_cast<std::size_t>(index)];
    }
    Focus(next);
    Reveal(*next);
}

void FocusNavigator::FocusAt(Vector2 pointer) {
    Graphic* hit = RaycastTopmost(runtime.Root(), pointer);
    for (SceneObject* object = hit != nullptr ? &hit->Object() : nullptr; object != nullptr;
         object = object->Parent()) {
        if (auto* control = object->GetComponent<Selectable>();
            control != nullptr && control->IsInteractable()) {
            Focus(control);
            return;
        }
    }
}

void FocusNavigator::PageStrip(bool forward) {
    const ReachableUi ui = FindReachableUi(runtime.Root(), ScreenRect(screen));
    if (ui.strips.empty()) {
        return;
    }
    ScrollSnap& strip = *ui.strips.back().component;  // the topmost
    if (forward) {
        strip.GoToNextPanel();
    } else {
        strip.GoToPreviousPanel();
    }
}

void FocusNavigator::ScrollView(bool towardEnd) {
    const ReachableUi ui = FindReachableUi(runtime.Root(), ScreenRect(screen));
    const Selectable* focused = focus.Get();
    ScrollRect* chosen = nullptr;
    for (auto view = ui.views.rbegin(); view != ui.views.rend(); ++view) {
        if (!view->component->Vertical()) {
            continue;
        }
        if (chosen == nullptr) {
            chosen = view->component;  // the topmost
        }
        for (const SceneObject* o = focused != nullptr ? &focused->Object() : nullptr; o != nullptr;
             o = o->Parent()) {
            if (o == &view->component->Object()) {
                view->component->ScrollByNotches({0, towardEnd ? 1.0f : -1.0f});
                return;
            }
        }
    }
    if (chosen != nullptr) {
        chosen->ScrollByNotches({0, towardEnd ? 1.0f : -1.0f});
    }
}

void FocusNavigator::ProcessFrame() {
    const Input& input = runtime.GetInput();
    for (const PointerEvent& event : input.PointerEvents()) {
        if (event.kind == PointerEvent::Kind::Down) {
            ringVisible = false;
            FocusAt(event.position);
        }
    }
    const bool forward = input.GetKeyDown(Key::Tab);
    const bool backward = input.GetKeyDown(Key::ShiftTab);
    const bool press = input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space);
    const bool left = input.GetKeyDown(Key::Left);
    const bool right = input.GetKeyDown(Key::Right);
    if (left != right) {
        RunGuarded("page key", [&] { PageStrip(right); });
    }
    if (const bool up = input.GetKeyDown(Key::Up), down = input.GetKeyDown(Key::Down); up != down) {
        RunGuarded("scroll key", [&] { ScrollView(down); });
    }
    if (!forward && !backward && !press) {
        return;
    }
    Refresh();
    if (!ringVisible) {
        ringVisible = true;
        return;
    }
    if (forward != backward) {
        Step(forward ? 1 : -1);
    }
    if (Selectable* control = focus.Get(); press && control != nullptr) {
        RunGuarded("key press", [control] { control->Press(); });
    }
}

std::optional<Rect> FocusNavigator::RingRect() const {
    const Selectable* control = focus.Get();
    if (!ringVisible || control == nullptr || !control->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    const Rect visible = VisibleRect(control->Object());
    if (visible.width <= 0 || visible.height <= 0) {
        return std::nullopt;
    }
    return visible;
}

}  // namespace Engine
