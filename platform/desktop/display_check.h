#pragma once

#include <string>

namespace Larkspur::Platform::Desktop {

// Why the window cannot be opened before SDL is even asked: no DISPLAY, no WAYLAND_DISPLAY
// and no SDL_VIDEODRIVER chosen (an empty value counts as none). Asked first, so that a start
// without a display ends at once with one clear line instead of the video libraries' own
// messages and a window that never appears. Empty when a display may be there.
[[nodiscard]] std::string MissingDisplayReason();

}  // namespace Larkspur::Platform::Desktop
