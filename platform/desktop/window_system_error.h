#pragma once

#include <stdexcept>

namespace Larkspur::Platform::Desktop {

// The display or the graphics stack refused the window: the one start failure for which the
// way out is to run the app without a window (--headless). Other start failures (no folder
// for the user's data, a font missing) say what is wrong and nothing more.
class WindowSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No display answers (see display_check.h): the message is the whole story.
class NoDisplayError : public WindowSystemError {
public:
    using WindowSystemError::WindowSystemError;
};

}  // namespace Larkspur::Platform::Desktop
