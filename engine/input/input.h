#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

// Keys by what they mean to the app. Shift+Tab is a key of its own (what X names
// ISO_Left_Tab): the UI only ever asks for the backward step, never for the modifier. The
// same holds for the editing keys of a text field: Shift+Left extends the selection, and
// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V are the select-all, copy, cut and paste keys.
enum class Key {
    Escape,
    Return,
    Space,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    Tab,
    ShiftTab,
    PageUp,
    PageDown,
    Home,
    End,
    Delete,
    ShiftLeft,
    ShiftRight,
    ShiftHome,
    ShiftEnd,
    SelectAll,
    Copy,
    Cut,
    Paste,
};

// Text as an input method hands it over: committed text to insert, or the text being
// composed (Japanese kana before conversion, a Hangul syllable being built), which the
// focused field shows in place until it is committed or emptied. `caret` counts code points
// into the composition.
struct TextEvent {
    enum class Kind { Commit, Compose };
    Kind kind = Kind::Commit;
    std::string text;  // UTF-8
    int caret = 0;
};

// A pointer event in screen pixels (origin bottom-left, y up, as the canvas).
struct PointerEvent {
    enum class Kind { Down, Move, Up, Wheel };
    Kind kind = Kind::Down;
    Vector2 position;
    // Wheel notches (fractions from precise wheels and touchpads): positive y moves toward
    // the end of a list (its content moves up), positive x toward its right end.
    Vector2 scroll;
};

// What the player did, frame by frame. Backends (the window, the console) queue input at any
// time on the main thread; it takes effect in the input phase of the next frame: the key
// flags of that frame, pointer events for the UI, actions (console clicks), and the app's
// pause and resume notifications. Main thread only.
class Input {
public:
    [[nodiscard]] bool GetKeyDown(Key key) const;
    // Whether the key went down this frame; if so it reads as up for everyone after, so the
    // control that used a key (a field's Escape that cleared it) keeps it from the page.
    bool TakeKeyDown(Key key);

    void PressKey(Key key) { queuedKeys.push_back(key); }
    void QueueText(TextEvent event) { queuedText.push_back(std::move(event)); }
    void QueuePointer(const PointerEvent& event) { queuedPointer.push_back(event); }
    // A wheel event as a window receives them: notches that arrive before the next frame at
    // the same place, with nothing else between them, add up into one event, so that a fast
    // turn finds the list under the pointer and moves it once per frame rather than once per
    // notch (the same distance: a scroll view moves in proportion to the notches).
    void QueueWheel(const PointerEvent& event);
    // Runs in the next input phase, after the key flags are set and before pause delivery.
    void QueueAction(std::function<void()> action) { queuedActions.push_back(std::move(action)); }
    void QueuePause(bool paused) { queuedPauses.push_back(paused); }

    // The pointer events of the current frame, for the UI's event system.
    [[nodiscard]] const std::vector<PointerEvent>& PointerEvents() const { return pointer; }
    [[nodiscard]] const std::vector<bool>& Pauses() const { return pauses; }
    // This frame's text, in the order typed, for the focused text field.
    [[nodiscard]] const std::vector<TextEvent>& TextEvents() const { return text; }

    // Input phase: moves what was queued into this frame. Returns this frame's actions.
    std::vector<std::function<void()>> BeginFrame();

private:
    std::vector<Key> queuedKeys;
    std::vector<Key> keysDown;
    std::vector<PointerEvent> queuedPointer;
    std::vector<PointerEvent> pointer;
    std::vector<std::function<void()>> queuedActions;
    std::vector<bool> queuedPauses;
    std::vector<bool> pauses;
    std::vector<TextEvent> queuedText;
    std::vector<TextEvent> text;
};

}  // namespace Engine
