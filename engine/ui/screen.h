#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace Engine {

// The screen the UI is shown on: its size in pixels and the safe area (the part not covered
// by notches, rounded corners or system bars), both with the origin at the bottom-left corner.
// The window sets it when it opens and on every resize; tests and the console set it freely.
// Until a safe area is set, the whole screen is safe. Main thread only.
class Screen {
public:
    Screen() = default;
    Screen(int width, int height) { SetSize(width, height); }

    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int Height() const { return height; }
    // Sizes below one pixel are taken as one, so that layout never divides by zero.
    void SetSize(int newWidth, int newHeight);

    [[nodiscard]] Rect SafeArea() const;
    void SetSafeArea(const Rect& area);
    // Back to "the whole screen is safe", also after later resizes.
    void ClearSafeArea();

    // Grows on every change, so that canvases know when to lay out again.
    [[nodiscard]] std::uint64_t Revision() const { return revision; }

private:
    int width = 1080;
    int height = 1920;
    Rect safeArea;
    bool hasSafeArea = false;
    std::uint64_t revision = 1;
};

}  // namespace Engine
