#pragma once

#include "engine/core/math.h"

namespace Engine {

// The system's text input (the input method that composes Japanese, Chinese or Korean, and
// the on-screen keyboard on a phone). A text field starts it when it takes the focus and
// stops it when it loses the focus, so that nothing is composed for a window without a
// field in use (and the window's start never pays for the input method). Typed and
// composed text arrives through Input::QueueText. Main thread only.
class TextInputMethod {
public:
    virtual ~TextInputMethod() = default;

    // `area` (screen pixels, origin bottom-left) is where the text is edited: the input
    // method puts its candidate list beside it.
    virtual void Start(const Rect& area) = 0;
    virtual void Stop() = 0;
};

}  // namespace Engine
