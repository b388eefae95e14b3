// The layout's own part of bidirectional text: putting lines in visual order by the levels a
// measurer resolved, and aligning right-to-left paragraphs, independent of any font.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/ui/text_layout.h"
#include "engine/ui/text_measurer.h"

namespace Engine {
namespace {

// Every character 10 units wide, breaking after spaces, with the levels it is given: a digit
// per character, and the paragraph's level.
class LeveledMeasurer final : public TextMeasurer {
public:
    LeveledMeasurer(std::string characterLevels, std::uint8_t paragraph)
        : levels(std::move(characterLevels)), paragraphLevel(paragraph) {}

    ShapedText Shape(const RichTextMarkup& text, std::string_view language) const override {
        ShapedText shaped = MonospaceTextMeasurer().Shape(text, language);
        for (std::size_t i = 0; i < shaped.levels.size(); ++i) {
            shaped.levels[i] = static_cast<std::uint8_t>(levels.at(i) - '0');
            shaped.clusters[i].advance = 10;
        }
        std::fill(shaped.paragraphLevels.begin(), shaped.paragraphLevels.end(), paragraphLevel);
        return shaped;
    }
    float LineHeight(float fontSize) const override { return fontSize; }
    float Ascent(float fontSize) const override { return fontSize; }

private:
    std::string levels;
    std::uint8_t paragraphLevel;
};

struct OrderCase {
    const char* name;
    const char* text;  // upper case stands for right-to-left letters
    const char* levels;
    int paragraph;
    const char* shown;  // the characters from left to right
    float left;         // where the first character shown starts, in a 200-wide area at 0
};

class TextLayoutOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TextLayoutOrderTest, LinesShowInVisualOrder) {
    const OrderCase& c = GetParam();
    const LeveledMeasurer measurer(c.levels, static_cast<std::uint8_t>(c.paragraph));
    const RichTextMarkup markup = ParseRichText(c.text, 20, {});
    const TextLayout layout =
        LayOutText(markup, measurer, 20, Rect{0, 0, 200, 100}, true, TextAlignment::TopLeft);
    std::vector<std::size_t> order(markup.characters.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return layout.characterBoxes[a].x < layout.characterBoxes[b].x;
    });
    std::string shown;
    for (const std::size_t i : order) {
        shown += static_cast<char>(markup.characters[i]);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_FLOAT_EQ(layout.characterBoxes[order.front()].x, c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TextLayoutOrderTest,
    ::testing::Values(
        OrderCase{"LeftToRight", "abc", "000", 0, "abc", 0},
        // A right-to-left paragraph reads from the right and sits against the right edge.
        OrderCase{"RightToLeft", "ABC", "111", 1, "CBA", 170},
        // Numbers inside it keep their order.
        OrderCase{"NumberInRightToLeft", "AB 12 CD", "11122111", 1, "DC 12 BA", 120},
        // A right-to-left word inside a left-to-right line turns in place.
        OrderCase{"WordInLeftToRight", "ab CD ef", "00011000", 0, "ab DC ef", 0},
        // Trailing spaces of a right-to-left line go to its left, outside the alignment.
        OrderCase{"TrailingSpacesRightToLeft", "AB  ", "1111", 1, "  BA", 160}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Every character 10 units wide; lines may break between any two characters, as between
// Chinese and Japanese ones, except where `word` is set: there only after spaces.
class CharacterBreakMeasurer final : public TextMeasurer {
public:
    explicit CharacterBreakMeasurer(bool word) : word(word) {}
    ShapedText Shape(const RichTextMarkup& text, std::string_view language) const override {
        ShapedText shaped = MonospaceTextMeasurer().Shape(text, language);
        for (std::size_t i = 0; i < shaped.clusters.size(); ++i) {
            shaped.clusters[i].advance = 10;
            if (!word && shaped.breaks[i] == LineBreak::Never && i + 1 < shaped.breaks.size() &&
                text.characters[i + 1] != U'.') {
                shaped.breaks[i] = LineBreak::Allowed;  // never before the stop
            }
        }
        return shaped;
    }
    float LineHeight(float fontSize) const override { return fontSize; }
    float Ascent(float fontSize) const override { return fontSize; }

private:
    bool word;
};

// The lines of `text` laid out 100 units wide (ten characters), joined by '|'.
std::string Lines(const char* text, bool word) {
    const CharacterBreakMeasurer measurer(word);
    const RichTextMarkup markup = ParseRichText(text, 20, {});
    const TextLayout layout =
        LayOutText(markup, measurer, 20, Rect{0, 0, 100, 500}, true, TextAlignment::TopLeft);
    std::string lines;
    for (const TextLayoutLine& line : layout.lines) {
        lines += (lines.empty() ? "" : "|");
        for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
            lines += static_cast<char>(markup.characters[static_cast<std::size_t>(i)]);
        }
    }
    return lines;
}

// A paragraph's last line of one or two characters and a stop takes characters from the line
// before, when that line broke between characters; words broken at spaces stay as they were.
TEST(TextLayoutLastLineTest, AShortLastLineTakesCharactersFromTheLineBefore) {
    const struct {
        const char* text;
        bool word;
        const char* lines;
    } cases[] = {
        {"abcdefghijk.", false, "abcdefgh|ijk."},
        {"abcdefghijkl.", false, "abcdefghi|jkl."},
        {"abcdefghijklm.", false, "abcdefghij|klm."},  // four already
        {"abcdefghijk.\nxy.", false, "abcdefgh|ijk.\n|xy."},
        {"abcdefghi.", false, "abcdefghi."},  // one line: nothing to take from
        {"abcd efgh k.", true, "abcd efgh |k."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.text, c.word), c.lines) << c.text;
    }
}

}  // namespace
}  // namespace Engine
