#pragma once

#include "engine/core/math.h"

namespace Larkspur::Platform::Desktop {

// Where the phone's screen lies in the window, in the renderer's pixels (origin top-left).
// The screen is the window's full height; its width is the window's, but never wider than
// 3:4, so a window dragged wide still shows a portrait app, centred between plain bars.
struct PhoneViewport {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;

    [[nodiscard]] static PhoneViewport Fit(int windowWidth, int windowHeight);

    // A point of the window (renderer pixels, y down) in screen pixels (y up).
    [[nodiscard]] Engine::Vector2 ToScreen(float windowX, float windowY) const {
        return {windowX - static_cast<float>(x), static_cast<float>(y + height) - windowY};
    }
};

// The window's points and the drawable's pixels: on a high-DPI display the window is sized in
// points and its drawable has more pixels (two per point at 2x). The app draws at the
// drawable's full pixel size, so text and edges are crisp, and pointer positions, which come
// in points, are scaled to those pixels before they meet the phone's screen.
struct WindowGeometry {
    PhoneViewport viewport;  // in drawable pixels
    Engine::Vector2 pixelsPerPoint{1, 1};

    [[nodiscard]] static WindowGeometry Measure(int windowWidth, int windowHeight,
                                                int drawableWidth, int drawableHeight);

    // A point of the window (points, y down) in screen pixels (y up).
    [[nodiscard]] Engine::Vector2 ToScreen(float pointX, float pointY) const {
        return viewport.ToScreen(pointX * pixelsPerPoint.x, pointY * pixelsPerPoint.y);
    }
};

// The unsafe edges of a simulated notched phone, as fractions of the screen's height.
inline constexpr float NotchTop = 0.055f;
inline constexpr float NotchBottom = 0.025f;

}  // namespace Larkspur::Platform::Desktop
