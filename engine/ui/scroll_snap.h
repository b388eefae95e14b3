#pragma once

#include <vector>

#include "engine/core/listener_list.h"
#include "engine/scene/component.h"
#include "engine/time/clock.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

class RectTransform;

// A horizontal strip of pages that always comes to rest with one page centred in its
// viewport (its own rectangle unless `viewport` is set). The pages are the children of
// `content` at set-up, in their child order then; they are addressed by that order for the
// control's whole life, so reordering the children later changes only which page draws on
// top. At set-up the control lays the pages side by side, each as large as the viewport, and
// rests on `startingPanel` (clamped to the pages), which counts as settled: set-up raises no
// notification. Set-up happens at Awake, or earlier at the first call that needs it.
//
// Moving: GoToPanel animates the strip on game time with an ease-out over `snapDuration`
// seconds (0.25 by default, never more than 0.5); a drag moves the strip with the pointer and,
// on release, snaps to the nearest page, or to the neighbour in the drag's direction when the
// drag still rests on the starting page but went further than `swipeThreshold` page widths.
//
// The wheel pages it: a notch toward the end (a sideways wheel to the right, or to the left
// while the layout is mirrored and the pages run from the right, or, for a wheel that only
// turns vertically, down) goes to the next page, one toward the start to the previous. Fractions of
// a notch, from precise wheels and touchpads, add up to whole ones, and the wheel is ignored while
// the strip moves, so one touchpad swipe turns one page.
//
// OnPanelCentered(new, old) is raised exactly once each time the strip comes to rest on a
// page other than the one it rested on before, with that earlier page as `old`; never at
// set-up, never when asked for the page it rests on, and not when a move ends back on the
// page it started from. While the control is not active and enabled, GoToPanel jumps and
// settles at once; a move under way when it is hidden completes at its first update after it
// shows again. Main thread only.
class ScrollSnap : public Component, public DragHandler, public ScrollHandler {
public:
    [[nodiscard]] RectTransform* Content() const { return content; }
    void SetContent(RectTransform* value) { content = value; }
    [[nodiscard]] RectTransform* Viewport() const;

    [[nodiscard]] int PanelCount();
    // The pages in set-up order.
    [[nodiscard]] const std::vector<RectTransform*>& Panels();
    // The page the strip rests on (or last rested on, while it moves).
    [[nodiscard]] int CenteredPanel();
    // Where the strip is going (the centred page when it rests).
    [[nodiscard]] int TargetPanel();
    [[nodiscard]] bool IsMoving() const { return moving; }
    [[nodiscard]] bool IsDragging() const { return dragging; }

    // Throws std::out_of_range for an index that is not a page.
    void GoToPanel(int index);
    // Towards the next or previous page; nothing at the end of the strip.
    void GoToNextPanel();
    void GoToPreviousPanel();

    [[nodiscard]] ListenerList<int, int>& OnPanelCentered() { return onPanelCentered; }

    [[nodiscard]] float SnapDuration() const { return snapDuration; }
    void SetSnapDuration(float seconds) { snapDuration = seconds; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    void Reflect(Reflector& reflector) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetUp();
    float PageWidth();
    // How far a drag moved the strip, in the content's authored direction.
    float DraggedBy(const PointerEventData& data);
    void LayOutPages(float width);
    [[nodiscard]] float ContentX() const;
    void SetContentX(float x);
    [[nodiscard]] int NearestPanel();
    void StartMove(int index);
    void Settle();

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    int startingPanel = 0;
    float snapDuration = 0.25f;
    float swipeThreshold = 0.1f;

    bool setUp = false;
    std::vector<RectTransform*> panels;
    float laidOutWidth = -1;
    int centered = 0;
    int target = 0;
    bool moving = false;
    Ticks moveStart = 0;
    Ticks moveDuration = 0;
    float moveFrom = 0;
    bool dragging = false;
    float dragStartX = 0;
    float wheelSteps = 0;  // notches not yet turned into a page
    ListenerList<int, int> onPanelCentered;
};

}  // namespace Engine
