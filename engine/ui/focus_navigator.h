#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class Runtime;
class Screen;
class Selectable;

// Keyboard use of the UI, in the input phase (InstallUiServices adds the frame hook after the
// event system's):
// - The focus is one of the controls of the topmost screen or popup (FindReachableUi): the
//   first one when a screen is newly shown, or, when the keyboard comes back to a screen it
//   was on before (a popup closed, the back key), the control it had there.
// - Tab and Shift+Tab move the focus to the next or previous interactable control, wrapping
//   around, and scroll a scroll view so that the control shows. Enter and Space press it.
//   Left and Right page the strip (ScrollSnap) of the topmost screen; Up and Down scroll its
//   scroll view by a wheel notch (the one holding the focus, else the topmost), so a page
//   of text without controls can be read from the keyboard too.
// - The ring (RingVisible) shows from the first navigation key until the next pointer press:
//   a pointer user never sees it. A key that finds the ring hidden only shows it, so the
//   first Tab shows where the focus is and the first Enter presses nothing unseen. A pointer
//   press on a control moves the focus there, so that Tab goes on from what was clicked.
// - A focused control that is disabled while it shows hands the focus to the next
//   interactable one (or the previous at the end).
// The back key is not the navigator's: it stays the app's. Main thread.
class FocusNavigator {
public:
    FocusNavigator(Runtime& runtime, const Screen& screen);

    // The input phase's step: this frame's pointer presses and navigation keys.
    void ProcessFrame();
    // Brings the focus up to date with the scene as it is now (screens shown or hidden since
    // the input phase); the window calls it before it draws the ring.
    void Refresh();

    // The focused control as of the last refresh, or null when the screen has none.
    [[nodiscard]] Selectable* Focused() const;
    [[nodiscard]] bool RingVisible() const { return ringVisible; }
    // Where the ring goes: the focused control's visible rectangle in screen pixels, while
    // the ring shows and the control is on the screen.
    [[nodiscard]] std::optional<Rect> RingRect() const;

private:
    // A control held across frames: it may be destroyed in between.
    struct Held {
        Selectable* control = nullptr;
        std::weak_ptr<const bool> alive;
        [[nodiscard]] Selectable* Get() const;
    };

    void Step(int direction);
    void FocusAt(Vector2 pointer);
    void Focus(Selectable* control);
    void PageStrip(bool forward);
    void ScrollView(bool towardEnd);

    Runtime& runtime;
    const Screen& screen;
    Held focus;
    // Controls the focus left because their screen went away or was covered, latest last.
    std::vector<Held> earlier;
    bool ringVisible = false;
};

}  // namespace Engine
