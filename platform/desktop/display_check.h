#pragma once

#include <string>
#include <string_view>

namespace Larkspur::Platform::Desktop {

// Why the window cannot be opened before SDL is even asked: no DISPLAY, no WAYLAND_DISPLAY
// and no SDL_VIDEODRIVER chosen (an empty value counts as none). Asked first, so that a start
// without a display ends at once with one clear line instead of the video libraries' own
// messages and a window that never appears. Empty when a display may be there.
[[nodiscard]] std::string MissingDisplayReason();

// Why the window cannot be opened once SDL has started its video: with no driver chosen in
// SDL_VIDEODRIVER, SDL falls back from a DISPLAY that no server answers (a stale variable
// after a session ended) to its off-screen driver, and the app would run with no window
// anyone sees. Any driver but x11 and wayland then means no display. Empty when the driver
// shows windows, or was chosen.
[[nodiscard]] std::string UnreachableDisplayReason(std::string_view videoDriver);

}  // namespace Larkspur::Platform::Desktop
