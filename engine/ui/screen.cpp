/*
 * Holds the screen's size and optional safe area, raising the revision on each set or clear, even
 * when the values stay the same.
 */
#include "engine/ui/screen.h"

#include <algorithm>

namespace Engine {

void Screen::SetSize(int newWidth, int newHeight) {
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
    ++revision;
}

Rect Screen::SafeArea() const {
    if (hasSafeArea) {
        return safeArea;
    }
    return Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

// The area is kept as given through later resizes.
void Screen::SetSafeArea(const Rect& area) {
    safeArea = area;
    hasSafeArea = true;
    ++revision;
}

void Screen::ClearSafeArea() {
    hasSafeArea = false;
    ++revision;
}

}  // namespace Engine
