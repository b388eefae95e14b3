/*
 * Turns a caret index of a one-line text into an x position, and an x back into an index by trying
 * each one.
 */
#include "engine/ui/text_caret.h"

#include <cmath>

namespace Engine {
namespace {

// A character without a level counts as left to right.
bool RightToLeft(const std::vector<std::uint8_t>& levels, int index) {
    return static_cast<std::size_t>(index) < levels.size() &&
           (levels[static_cast<std::size_t>(index)] & 1U) != 0;
}

}  // namespace

float CaretX(const TextLayout& layout, const std::vector<std::uint8_t>& levels, int index,
             float emptyX) {
    const auto count = static_cast<int>(layout.characterBoxes.size());
    if (count == 0) {
        return emptyX;
    }
    if (index <= 0) {
        const Rect& first = layout.characterBoxes.front();
        return RightToLeft(levels, 0) ? first.XMax() : first.x;
    }
    // An index past the end is taken as the end: 9 in a text of 5 uses character 4.
    const int before = (index > count ? count : index) - 1;
    const Rect& box = layout.characterBoxes[static_cast<std::size_t>(before)];
    return RightToLeft(levels, before) ? box.x : box.XMax();
}

int CaretIndexAt(const TextLayout& layout, const std::vector<std::uint8_t>& levels, float x,
                 float emptyX) {
    const auto count = static_cast<int>(layout.characterBoxes.size());
    int best = 0;
    float bestDistance = std::abs(CaretX(layout, levels, 0, emptyX) - x);
    for (int index = 1; index <= count; ++index) {
        const float distance = std::abs(CaretX(layout, levels, index, emptyX) - x);
        // Strictly nearer, so the lowest of several indices sharing a place wins: in a
        // left-to-right line of two Latin letters and then two Arabic ones, 2 and 4 both stand
        // where the scripts meet, and 2 is chosen.
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace Engine
