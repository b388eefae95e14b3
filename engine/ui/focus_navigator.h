#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/reachable_controls.h"

namespace Engine {

class Component;
class RichText;
class Runtime;
class Screen;
class Selectable;

// Keyboard use of the UI, in the input phase (InstallUiServices adds the frame hook after the
// event system's):
// - The focus is one of the controls or text links of the topmost screen or popup
//   (FindReachableUi): the first one when a screen is newly shown, or, when the keyboard comes
//   back to a screen it was on before (a popup closed, the back key), the one it had there.
// - Tab and Shift+Tab move the focus to the next or previous interactable control or link, in
//   scene order, wrapping around, and scroll a scroll view so that it shows. Enter and Space
//   press a control; on a link they click it where a finger would, for the text's click
//   handler.
//   Left and Right page the strip (ScrollSnap) of the topmost screen the way they point (Left
//   brings the next page of a strip that runs from the right); Up and Down scroll its
//   vertical scroll view by a wheel notch (the one holding the focus, else the topmost),
//   PageUp and PageDown by a view's height, Home and End to its start and end, so a page of
//   text without controls can be read from the keyboard too.
// - The ring (RingVisible) shows from the first navigation key until the next pointer press:
//   a pointer user never sees it. A key that finds the ring hidden only shows it, so the
//   first Tab shows where the focus is and the first Enter presses nothing unseen. A pointer
//   press on a control or link moves the focus there, so that Tab goes on from what was
//   clicked.
// - A focused control that is disabled while it shows hands the focus to the next
//   interactable one (or the previous at the end).
// - The focused control, when interactable, sees each frame's input first
//   (Selectable::OnFocusedInput): a text field takes the keys it edits with, and the
//   navigator and the page see only what it left. Controls learn when the focus comes to
//   them and leaves them (Selectable::OnFocusChanged).
// The back key is not the navigator's: it stays the app's. Main thread.
class FocusNavigator {
public:
    FocusNavigator(Runtime& runtime, const Screen& screen);

    // The input phase's step: this frame's pointer presses and navigation keys.
    void ProcessFrame();
    // Brings the focus up to date with the scene as it is now (screens shown or hidden since
    // the input phase); the window calls it before it draws the ring.
    void Refresh();

    // Moves the focus to `control`, as a pointer press on it does (the console types into a
    // field this way).
    void FocusOn(Selectable& control);

    // The focused control as of the last refresh, or null when the screen has none or the
    // focus is on a link.
    [[nodiscard]] Selectable* Focused() const;
    // The text whose link has the focus (and the link's index in its Links()), or null.
    [[nodiscard]] RichText* FocusedLinkText() const;
    [[nodiscard]] std::size_t FocusedLinkIndex() const { return focus.link; }
    // Grows whenever the focus moves, for a window that redraws the ring only on a change.
    [[nodiscard]] std::uint64_t Revision() const { return revision; }
    [[nodiscard]] bool RingVisible() const { return ringVisible; }
    // Where the ring goes: the focused control's or link's visible rectangle in screen pixels,
    // while the ring shows and it is on the screen.
    [[nodiscard]] std::optional<Rect> RingRect() const;

private:
    // A stop held across frames: its control or text may be destroyed in between.
    struct Held {
        Selectable* control = nullptr;
        RichText* text = nullptr;
        std::size_t link = 0;
        std::weak_ptr<const Component*> alive;  // the control's or the text's
        [[nodiscard]] bool Alive() const;
        [[nodiscard]] bool Is(const FocusStop& stop) const;
    };

    // What the keyboard can reach on the whole screen now.
    [[nodiscard]] ReachableUi Reachable() const;
    void Step(int direction);
    void FocusAt(Vector2 pointer);
    void Focus(const FocusStop* stop);
    void Focus(const Held& held);
    void PageStrip(bool towardRight);
    // How far a scroll key moves a view.
    enum class ScrollStep { NotchBack, NotchOn, PageBack, PageOn, Start, End };
    void ScrollView(ScrollStep step);

    Runtime& runtime;
    const Screen& screen;
    Held focus;
    // Controls the focus left because their screen went away or was covered, latest last.
    std::vector<Held> earlier;
    bool ringVisible = false;
    std::uint64_t revision = 0;
};

}  // namespace Engine
