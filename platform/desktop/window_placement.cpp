/*
 * Computes the first window's size and place from the display's usable area by plain arithmetic,
 * without asking the window system.
 */
#include "platform/desktop/window_placement.h"

#include <algorithm>
#include <cmath>

namespace Larkspur::Platform::Desktop {

WindowPlacement PlaceFirstWindow(const WindowPlacement& usable, int width, int height,
                                 double scale) {
    const int titleBar = static_cast<int>(std::lround(TitleBarAllowance * scale));
    const double roomHeight = std::max(usable.height - titleBar, 1);
    const double roomWidth = std::max(usable.width, 1);
    // A 400x800 phone at scale 2 in a 1920x1080 area: the title bar takes 80, so fit is min(2,
    // 1000/800, 1920/400) = 1.25 and the window is 500x1000.
    const double fit = std::min({scale, roomHeight / height, roomWidth / width});
    WindowPlacement place;
    place.width = std::max(1, static_cast<int>(std::floor(width * fit)));
    place.height = std::max(1, static_cast<int>(std::floor(height * fit)));
    place.x = usable.x + (usable.width - place.width) / 2;
    const int below = std::min(titleBar, std::max(usable.height - place.height, 0));
    place.y = usable.y + below + (usable.height - below - place.height) / 2;
    return place;
}

}  // namespace Larkspur::Platform::Desktop
