#include "engine/ui/text_caret.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Three characters laid out as the bidi algorithm puts them: the boxes are where each
// character (in reading order) was drawn, ten units wide each.
struct CaretCase {
    const char* name;
    std::vector<float> boxX;  // per character, in reading order
    std::vector<std::uint8_t> levels;
    std::vector<float> caretX;  // per caret index 0 to 3
};

TextLayout LayoutOf(const std::vector<float>& boxX) {
    TextLayout layout;
    for (const float x : boxX) {
        layout.characterBoxes.push_back({x, 0, 10, 40});
    }
    return layout;
}

class CaretPlaces : public testing::TestWithParam<CaretCase> {};

TEST_P(CaretPlaces, TheCaretStandsOnTheTrailingSideOfTheCharacterBeforeIt) {
    const CaretCase& c = GetParam();
    const TextLayout layout = LayoutOf(c.boxX);
    for (int index = 0; index <= 3; ++index) {
        EXPECT_EQ(CaretX(layout, c.levels, index, 0), c.caretX[static_cast<std::size_t>(index)])
            << "caret " << index;
        // A click on a caret's place puts the caret there.
        EXPECT_EQ(
            CaretX(layout, c.levels,
                   CaretIndexAt(layout, c.levels, c.caretX[static_cast<std::size_t>(index)], 0), 0),
            c.caretX[static_cast<std::size_t>(index)]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CaretPlaces,
    testing::Values(
        // "abc": left to right.
        CaretCase{"Latin", {0, 10, 20}, {0, 0, 0}, {0, 10, 20, 30}},
        // "ابج" in an Arabic paragraph: the first letter at the right.
        CaretCase{"Arabic", {20, 10, 0}, {1, 1, 1}, {30, 20, 10, 0}},
        // Arabic letter, then "ab" in an Arabic paragraph: "ab" left of the letter, in order.
        CaretCase{"LatinInsideArabic", {20, 0, 10}, {1, 2, 2}, {30, 20, 10, 20}}),
    [](const testing::TestParamInfo<CaretCase>& param) { return std::string(param.param.name); });

TEST(TextCaret, AnEmptyTextPutsTheCaretAtTheGivenPlace) {
    EXPECT_EQ(CaretX(TextLayout{}, {}, 0, 123), 123);
    EXPECT_EQ(CaretIndexAt(TextLayout{}, {}, 500, 123), 0);
}

}  // namespace
}  // namespace Engine
