#include <gtest/gtest.h>

#include "platform/desktop/phone_viewport.h"

namespace Larkspur::Platform::Desktop {
namespace {

TEST(WindowGeometryTest, PointerPointsMeetTheScreenAtTheDrawablesPixels) {
    const struct {
        int windowWidth, windowHeight, drawableWidth, drawableHeight;
        Engine::Vector2 point;   // window points, y down
        Engine::Vector2 screen;  // screen pixels, y up
        int screenWidth;
    } cases[] = {
        {450, 800, 450, 800, {225, 400}, {225, 400}, 450},     // one pixel a point
        {450, 800, 900, 1600, {225, 400}, {450, 800}, 900},    // a 2x display: twice the pixels
        {450, 800, 900, 1600, {0, 800}, {0, 0}, 900},          // the bottom-left corner
        {1000, 800, 2000, 1600, {500, 0}, {600, 1600}, 1200},  // wide: the phone centred
        {450, 800, 675, 1200, {100, 100}, {150, 1050}, 675},   // 1.5x
    };
    for (const auto& c : cases) {
        const WindowGeometry geometry = WindowGeometry::Measure(c.windowWidth, c.windowHeight,
                                                                c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(geometry.viewport.width, c.screenWidth);
        EXPECT_EQ(geometry.viewport.height, c.drawableHeight);
        EXPECT_EQ(geometry.ToScreen(c.point.x, c.point.y), c.screen)
            << c.drawableWidth << "x" << c.drawableHeight << " at " << c.point.x << ","
            << c.point.y;
    }
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
