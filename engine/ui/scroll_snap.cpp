/*
 * Keeps a row of equal pages in one content strip and moves that strip so that page k rests at x =
 * -k page widths. Calls, drags and the wheel choose a page, StartMove records where the move
 * begins, Update eases towards the target, and Settle ends the move, makes the target the centred
 * page and notifies. Moving and dragging are never both on: whichever starts ends the other.
 */
#include "engine/ui/scroll_snap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {
constexpr float LongestSnap = 0.5f;

// Starts fast and ends slowly, from 0 at 0 to 1 at 1: half the time covers 0.875 of the way.
float EaseOutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}
}  // namespace

RectTransform* ScrollSnap::Viewport() const {
    return viewport != nullptr ? viewport : GetComponent<RectTransform>();
}

// Does its work once, and waits while there is no content. Children without a RectTransform are
// passed over, so page numbers count the pages found, not the children.
void ScrollSnap::SetUp() {
    if (setUp || content == nullptr) {
        return;
    }
    // Set before the rest, because PanelCount below calls SetUp again.
    setUp = true;
    for (const auto& child : content->Object().Children()) {
        if (auto* page = child->GetComponent<RectTransform>()) {
            panels.push_back(page);
        }
    }
    centered = panels.empty() ? 0 : std::clamp(startingPanel, 0, PanelCount() - 1);
    target = centered;
    LayOutPages(PageWidth());
}

float ScrollSnap::PageWidth() {
    RectTransform* view = Viewport();
    return view != nullptr ? view->Size().x : 0;
}

// With pages 400 wide, page 2 is centred at 1000 and spans 800 to 1200, so the strip at -800 shows
// it. A strip being moved or dragged is not repositioned here.
void ScrollSnap::LayOutPages(float width) {
    laidOutWidth = width;
    const auto count = static_cast<float>(panels.size());
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({width * count, 0});
    for (std::size_t k = 0; k < panels.size(); ++k) {
        RectTransform* page = panels[k];
        page->SetAnchorMin({0, 0});
        page->SetAnchorMax({0, 1});
        page->SetPivot({0.5f, 0.5f});
        page->SetSizeDelta({width, 0});
        page->SetAnchoredPosition({width * (static_cast<float>(k) + 0.5f), 0});
    }
    if (!moving && !dragging) {
        SetContentX(-width * static_cast<float>(centered));
    }
}

float ScrollSnap::ContentX() const {
    return content->AnchoredPosition().x;
}

void ScrollSnap::SetContentX(float x) {
    content->SetAnchoredPosition({x, content->AnchoredPosition().y});
}

int ScrollSnap::PanelCount() {
    SetUp();
    return static_cast<int>(panels.size());
}

const std::vector<RectTransform*>& ScrollSnap::Panels() {
    SetUp();
    return panels;
}

int ScrollSnap::CenteredPanel() {
    SetUp();
    return centered;
}

int ScrollSnap::TargetPanel() {
    SetUp();
    return target;
}

// A strip at -630 with pages 400 wide is 1.575 pages along, so page 2 is nearest. Without a width
// there is nothing to divide by, and the centred page is the answer.
int ScrollSnap::NearestPanel() {
    const float width = PageWidth();
    if (width <= 0 || panels.empty()) {
        return centered;
    }
    const int nearest = static_cast<int>(std::lround(-ContentX() / width));
    return std::clamp(nearest, 0, PanelCount() - 1);
}

void ScrollSnap::GoToPanel(int index) {
    SetUp();
    if (index < 0 || index >= PanelCount()) {
        throw std::out_of_range("ScrollSnap page " + std::to_string(index) + " of " +
                                std::to_string(PanelCount()));
    }
    // Only a strip at rest is already there; during a move, asking for the centred page turns the
    // strip back.
    if (!moving && !dragging && index == centered) {
        return;
    }
    dragging = false;  // code wins over a drag under way; the drag's later events are ignored
    if (!IsActiveAndEnabled()) {
        target = index;
        Settle();
        return;
    }
    if (moving && index == target) {
        return;
    }
    StartMove(index);
}

// Counts from the target, not the centred page, so two calls during one move from page 0 lead to
// page 2.
void ScrollSnap::GoToNextPanel() {
    if (TargetPanel() + 1 < PanelCount()) {
        GoToPanel(TargetPanel() + 1);
    }
}

void ScrollSnap::GoToPreviousPanel() {
    if (TargetPanel() > 0) {
        GoToPanel(TargetPanel() - 1);
    }
}

void ScrollSnap::StartMove(int index) {
    target = index;
    moving = true;
    moveFrom = ContentX();
    moveStart = GetRuntime().GetTime().GameTicks();
    moveDuration = SecondsToTicks(std::clamp(snapDuration, 0.0f, LongestSnap));
    if (moveDuration <= 0) {
        Settle();
    }
}

void ScrollSnap::Settle() {
    moving = false;
    SetContentX(-PageWidth() * static_cast<float>(target));
    if (target != centered) {
        const int old = centered;
        // Updated before the listeners run, so that one asking for another page finds the strip at
        // rest on the new one.
        centered = target;
        onPanelCentered.Invoke(centered, old);
    }
}

void ScrollSnap::Awake() {
    Component::Awake();
    SetUp();
}

void ScrollSnap::Update() {
    Component::Update();
    SetUp();
    if (content == nullptr) {
        return;
    }
    if (const float width = PageWidth(); width != laidOutWidth) {
        LayOutPages(width);
    }
    if (!moving) {
        return;
    }
    const Ticks elapsed = GetRuntime().GetTime().GameTicks() - moveStart;
    if (elapsed >= moveDuration) {
        Settle();
        return;
    }
    const float t =
        static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(moveDuration));
    // Computed anew each frame, so a move still ends on its page when the viewport is resized on
    // the way.
    const float to = -PageWidth() * static_cast<float>(target);
    SetContentX(moveFrom + (to - moveFrom) * EaseOutCubic(t));
}

void ScrollSnap::OnDisable() {
    Component::OnDisable();
    if (dragging) {
        dragging = false;
        StartMove(NearestPanel());
    }
}

float ScrollSnap::DraggedBy(const PointerEventData& data) {
    // The strip follows the finger also while the layout is mirrored: the pages then run
    // from right to left, and a drag to the right brings the next one.
    const float screenMove = (data.position.x - data.pressPosition.x) / content->ScaleFactor();
    return content->PositionChangeFor({screenMove, 0}).x;
}

void ScrollSnap::OnBeginDrag(const PointerEventData&) {
    SetUp();
    if (content == nullptr || panels.empty() || !IsActiveAndEnabled()) {
        return;
    }
    dragging = true;
    moving = false;
    dragStartX = ContentX();
}

void ScrollSnap::OnDrag(const PointerEventData& data) {
    if (!dragging) {
        return;
    }
    const float moved = DraggedBy(data);
    const float last = -PageWidth() * static_cast<float>(PanelCount() - 1);
    // Three pages 400 wide allow -800 to 0, so the strip cannot be dragged past its first or last
    // page.
    SetContentX(std::clamp(dragStartX + moved, last, 0.0f));
}

void ScrollSnap::OnEndDrag(const PointerEventData& data) {
    if (!dragging) {
        return;
    }
    dragging = false;
    const float moved = DraggedBy(data);
    int next = NearestPanel();
    // A short drag can still turn the page: at 400 wide and a threshold of 0.1, a drag of -60 goes
    // on to the next page while -30 falls back. At either end the clamp keeps the same page.
    if (next == centered && std::abs(moved) > swipeThreshold * PageWidth()) {
        next = std::clamp(centered + (moved < 0 ? 1 : -1), 0, PanelCount() - 1);
    }
    StartMove(next);
}

void ScrollSnap::OnScroll(const PointerEventData& data) {
    SetUp();
    if (panels.empty() || !IsActiveAndEnabled() || dragging || moving) {
        wheelSteps = 0;
        return;
    }
    // A sideways wheel turns the strip the way it points, as a drag would (to the right brings
    // the previous page of a strip that runs from the right); a wheel that turns only
    // vertically goes down to the next page in either direction.
    wheelSteps += data.scrollDelta.x != 0 ? content->PositionChangeFor({data.scrollDelta.x, 0}).x
                                          : data.scrollDelta.y;
    // Fractions of 0.4, 0.4 and 0.3 reach 1.1 and turn one page; the leftover 0.1 is dropped, as
    // is the excess of a larger step.
    if (std::abs(wheelSteps) < 1) {
        return;
    }
    const bool forward = wheelSteps > 0;
    wheelSteps = 0;
    if (forward) {
        GoToNextPanel();
    } else {
        GoToPreviousPanel();
    }
}

void ScrollSnap::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("content", content);
    reflector.Field("viewport", viewport);
    reflector.Field("startingPanel", startingPanel);
    reflector.Field("snapDuration", snapDuration);
    reflector.Field("swipeThreshold", swipeThreshold);
    reflector.Listeners("onPanelCentered", onPanelCentered);
    // The operations capture this, so they may be called only while the control lives.
    reflector.Op("GoToPanel", std::function<void(int)>([this](int i) { GoToPanel(i); }));
    reflector.Op("GoToNextPanel", std::function<void()>([this] { GoToNextPanel(); }));
    reflector.Op("GoToPreviousPanel", std::function<void()>([this] { GoToPreviousPanel(); }));
}

}  // namespace Engine
