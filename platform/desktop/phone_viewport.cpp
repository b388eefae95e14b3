/*
 * Fits a portrait screen into a window and finds the scale from points to pixels.
 */
#include "platform/desktop/phone_viewport.h"

#include <algorithm>

namespace Larkspur::Platform::Desktop {

PhoneViewport PhoneViewport::Fit(int windowWidth, int windowHeight) {
    PhoneViewport viewport;
    viewport.height = std::max(1, windowHeight);
    // A 1600 by 900 window gives a width of 675 and x = 925 / 2 = 462. At height 1 the product
    // rounds to 0, and the inner max keeps the upper bound from falling below the lower.
    viewport.width = std::clamp(windowWidth, 1, std::max(1, viewport.height * 3 / 4));
    viewport.x = std::max(0, (windowWidth - viewport.width) / 2);
    return viewport;
}

WindowGeometry WindowGeometry::Measure(int windowWidth, int windowHeight, int drawableWidth,
                                       int drawableHeight) {
    WindowGeometry geometry;
    geometry.viewport = PhoneViewport::Fit(drawableWidth, drawableHeight);
    // Without a positive size the scale stays 1, which avoids a division by zero.
    if (windowWidth > 0 && windowHeight > 0 && drawableWidth > 0 && drawableHeight > 0) {
        geometry.pixelsPerPoint = {
            static_cast<float>(drawableWidth) / static_cast<float>(windowWidth),
            static_cast<float>(drawableHeight) / static_cast<float>(windowHeight)};
    }
    return geometry;
}

}  // namespace Larkspur::Platform::Desktop
