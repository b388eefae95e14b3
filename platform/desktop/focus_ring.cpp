/*
 * Builds the focus ring as eight plain rectangles, four to a band, with both widths derived from
 * the screen height.
 */
#include "platform/desktop/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/palette.h"

namespace Larkspur::Platform::Desktop {
namespace {

// The four sides of a band `width` pixels wide just outside `inner`.
void AddBand(std::vector<OverlayShape>& shapes, const Engine::Rect& inner, float width,
             Engine::Color color) {
    // The bottom and top sides take the corners and the other two only the inner height, so no
    // pixel is covered twice. Around a 100 by 40 control, width 6 gives two sides of 112 by 6 and
    // two of 6 by 40.
    const Engine::Rect outer{inner.x - width, inner.y - width, inner.width + 2 * width,
                             inner.height + 2 * width};
    for (const Engine::Rect& side : {Engine::Rect{outer.x, outer.y, outer.width, width},
                                     Engine::Rect{outer.x, inner.YMax(), outer.width, width},
                                     Engine::Rect{outer.x, inner.y, width, inner.height},
                                     Engine::Rect{inner.XMax(), inner.y, width, inner.height}}) {
        OverlayShape shape;
        shape.rect = side;
        shape.color = color;
        shapes.push_back(shape);
    }
}

}  // namespace

std::vector<OverlayShape> FocusRingShapes(const Engine::Rect& control, int screenHeight) {
    // 6 pixels on the 1920-pixel reference screen, never thinner than 2.
    const float amber = std::max(2.0f, std::round(static_cast<float>(screenHeight) / 320.0f));
    // Half the amber width, rounded: height 1920 gives 6 and 3, height 1080 gives 3 and 2.
    const float ink = std::max(1.0f, std::round(amber / 2));
    std::vector<OverlayShape> shapes;
    shapes.reserve(8);
    AddBand(shapes, control, amber, Palette::Amber);
    // Starts from the amber band's outer edge, so the bands touch without overlapping.
    AddBand(shapes,
            {control.x - amber, control.y - amber, control.width + 2 * amber,
             control.height + 2 * amber},
            ink, Palette::Ink);
    return shapes;
}

}  // namespace Larkspur::Platform::Desktop
