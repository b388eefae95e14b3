#pragma once

#include <vector>

#include "engine/core/math.h"
#include "platform/desktop/window_overlays.h"

namespace Larkspur::Platform::Desktop {

// The keyboard focus ring around a control's rectangle (screen pixels, y up): an amber band
// hugging the control with a thin night-ink band outside it, so the ring reads on the app's
// dark backgrounds and on its light cards alike. Its width follows the screen's height, as the
// app's own lines do.
[[nodiscard]] std::vector<OverlayShape> FocusRingShapes(const Engine::Rect& control,
                                                        int screenHeight);

}  // namespace Larkspur::Platform::Desktop
