#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

// Keys by what they mean to the app. Shift+Tab is a key of its own (what X names
// ISO_Left_Tab): the UI only ever asks for the backward step, never for the modifier.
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
    End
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

    void PressKey(Key key) { queuedKeys.push_back(key); }
    void QueuePointer(const PointerEvent& event) { queuedPointer.push_back(event); }
    // Runs in the next input phase, after the key flags are set and before pause delivery.
    void QueueAction(std::function<void()> action) { queuedActions.push_back(std::move(action)); }
    void QueuePause(bool paused) { queuedPauses.push_back(paused); }

    // The pointer events of the current frame, for the UI's event system.
    [[nodiscard]] const std::vector<PointerEvent>& PointerEvents() const { return pointer; }
    [[nodiscard]] const std::vector<bool>& Pauses() const { return pauses; }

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
};

}  // namespace Engine
