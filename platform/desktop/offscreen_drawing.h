#pragma once

#include <memory>

#include "platform/host/app_backends.h"
#include "platform/host/headless_drawing.h"

namespace Larkspur::Platform::Desktop {

// The headless program's drawing: the window's fonts and text measurer, so every text of the
// headless app is shaped and laid out exactly as the window lays it out, and the console's
// `screenshot` drawn by SDL's software renderer with the window's painter. It needs no
// display. Missing glyphs are reported in the app's log.
[[nodiscard]] std::unique_ptr<HeadlessDrawing> MakeOffscreenDrawing(AppBackends& backends);

}  // namespace Larkspur::Platform::Desktop
