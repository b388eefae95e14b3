#pragma once

namespace Larkspur::Platform::Desktop {

// A window's place on the desktop, in the display's coordinates (origin top-left).
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The room a window manager's title bar takes above a window at scale 1, which the usable
// area must leave for it.
inline constexpr int TitleBarAllowance = 40;

// Where the window first opens: `width` x `height` (the phone at scale 1) times `scale`, made
// smaller (keeping the phone's aspect) until it and its title bar fit in the display's usable
// area (the display less its panels), and centred in that area below the title bar. The
// window never starts larger than the area; the user may still make it so.
[[nodiscard]] WindowPlacement PlaceFirstWindow(const WindowPlacement& usable, int width, int height,
                                               double scale);

}  // namespace Larkspur::Platform::Desktop
