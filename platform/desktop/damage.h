#pragma once

#include <cstdint>
#include <vector>

namespace Larkspur::Platform::Desktop {

// A rectangle of whole pixels, y down, as SDL's software renderer fills them.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] int XMax() const { return x + width; }
    [[nodiscard]] int YMax() const { return y + height; }
    [[nodiscard]] bool Overlaps(const PixelRect& other) const;
    [[nodiscard]] bool Contains(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

[[nodiscard]] PixelRect Intersect(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both (an empty one adds nothing).
[[nodiscard]] PixelRect Bound(const PixelRect& a, const PixelRect& b);

// What one thing a frame paints covers, and a fingerprint of what it puts there.
struct PaintedArea {
    PixelRect bounds;     // every pixel it may change; empty: it changes none
    std::uint64_t print;  // two things with equal prints and bounds paint equal pixels
    // False for what paints other pixels inside when a clip cuts it elsewhere (SDL's scaled
    // copy): a redrawn region then takes it whole.
    bool cutsExactly = true;
};

// The regions of `screen` to paint again, over the background, so that a picture of
// `before` becomes the picture of `after`: both lists in painting order, each drawn over the
// screen's background. A thing of one list that the other has, at the same place and in the
// same order among the others, is unchanged; every other one changed what its bounds cover.
// The regions do not overlap; a region that cuts a thing that does not cut exactly grows to
// hold it. At most a few regions (changes far apart): more are merged into their bounds.
// Empty when the pictures are the same.
[[nodiscard]] std::vector<PixelRect> FindDamage(const std::vector<PaintedArea>& before,
                                                const std::vector<PaintedArea>& after,
                                                const PixelRect& screen);

}  // namespace Larkspur::Platform::Desktop
