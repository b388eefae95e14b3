#pragma once

#include <memory>

#include "platform/headless/headless_app.h"

namespace Larkspur::Platform::Desktop {

// The headless console's `screenshot`: SDL's software renderer with the window's fonts and
// painter, drawing the headless app's scene. It needs no display. The picture's text is laid
// out by the real fonts, so it can wrap differently from the headless run's fixed-width
// measure; what a script checks never depends on it.
[[nodiscard]] std::unique_ptr<Console::FrameCapture> MakeHeadlessCapture(HeadlessApp& app);

}  // namespace Larkspur::Platform::Desktop
