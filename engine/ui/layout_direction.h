#pragma once

#include <cstdint>

namespace Engine {

// The one reading direction of the whole UI. While it is right to left every canvas mirrors
// its layout horizontally (see RectTransform and RichText): what a left-to-right reader finds
// on the left, a right-to-left reader finds on the right, as phones mirror their screens.
// Screens author one layout; none of them asks for the direction. The localization sets it
// (FollowWritingDirection). Main thread only.
class LayoutDirection {
public:
    [[nodiscard]] bool RightToLeft() const { return rightToLeft; }
    // A change starts a new revision, so that canvases lay out again.
    void SetRightToLeft(bool value);

    // Grows on every change.
    [[nodiscard]] std::uint64_t Revision() const { return revision; }

private:
    bool rightToLeft = false;
    std::uint64_t revision = 1;
};

}  // namespace Engine
