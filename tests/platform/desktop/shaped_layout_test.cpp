// The text layout over the window's shaping: wrapping by the line-breaking rules and
// right-to-left and mixed-direction lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/ui/text_layout.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"

namespace Larkspur::Platform::Desktop {
namespace {

constexpr float Size = 40;

class ShapedLayoutTest : public ::testing::Test {
protected:
    ShapedLayoutTest() { log.SetEchoToStderr(false); }

    const Engine::TextLayout& Lay(
        const std::string& source, float width,
        Engine::TextAlignment alignment = Engine::TextAlignment::TopLeft) {
        markup = Engine::ParseRichText(source, Size, {});
        layout = Engine::LayOutText(markup, measurer, Size, area(width), true, alignment);
        return layout;
    }
    static Engine::Rect area(float width) { return {100, 0, width, 1000}; }

    // The lines' visible characters, each without its trailing spaces.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Engine::TextLayoutLine& line : layout.lines) {
            std::u32string text =
                markup.characters.substr(static_cast<std::size_t>(line.firstCharacter),
                                         static_cast<std::size_t>(line.characterCount));
            while (!text.empty() && (text.back() == U' ' || text.back() == U'\n')) {
                text.pop_back();
            }
            lines.push_back(Engine::EncodeUtf8(text));
        }
        return lines;
    }
    // The box of the `n`-th occurrence of `c`.
    Engine::Rect Box(char32_t c, int n = 0) const {
        for (std::size_t i = 0; i < markup.characters.size(); ++i) {
            if (markup.characters[i] == c && n-- == 0) {
                return layout.characterBoxes[i];
            }
        }
        ADD_FAILURE() << "no such character";
        return {};
    }
    float InkRight() const {
        float right = -1e9f;
        for (std::size_t i = 0; i < markup.characters.size(); ++i) {
            if (markup.characters[i] != U' ') {
                right = std::max(right, layout.characterBoxes[i].XMax());
            }
        }
        return right;
    }

    Engine::Log log;
    FontSet fonts{&log};
    FontTextMeasurer measurer{fonts};
    Engine::RichTextMarkup markup;
    Engine::TextLayout layout;
};

TEST_F(ShapedLayoutTest, JapaneseAndChineseWrapBetweenCharactersWithoutSpaces) {
    // A CJK character is one font size wide: four fit in 170 units.
    Lay("日本語のテキストです。", 170);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"日本語の", "テキスト", "です。"}));
    Lay("安装模组，开始游戏", 170);
    // The comma never starts a line: it stays with the character before it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"安装模", "组，开始", "游戏"}));
}

TEST_F(ShapedLayoutTest, KoreanWrapsAtSpaces) {
    Lay("모드를 설치합니다 지금", 230);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"모드를", "설치합니다", "지금"}));
}

TEST_F(ShapedLayoutTest, ARightToLeftParagraphIsAlignedRightAndReadsFromTheRight) {
    const float width = 900;
    Lay("ثبّت الإضافة", width);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    EXPECT_NEAR(InkRight(), area(width).XMax(), 0.01f);
    // The first letter read is the rightmost.
    EXPECT_GT(Box(U'\u062B').x, Box(U'\u0627').x);
    // Centred stays centred.
    Lay("ثبّت الإضافة", width, Engine::TextAlignment::Top);
    EXPECT_NEAR(InkRight() - area(width).x, (width + layout.lines[0].width) / 2, 0.01f);
    // A left-to-right paragraph stays on the left.
    Lay("Install", width);
    EXPECT_FALSE(layout.lines[0].rightToLeft);
    EXPECT_NEAR(layout.characterBoxes[0].x, area(width).x, 0.01f);
}

TEST_F(ShapedLayoutTest, NumbersAndLatinNamesInsideRightToLeftTextKeepTheirOrder) {
    // "Install Larkspur 2.5 now": the name and the number read left to right as one piece,
    // placed between the Arabic words, which read right to left.
    Lay("ثبّت Larkspur 2.5 الآن", 2000);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    EXPECT_LT(Box(U'L').x, Box(U'a').x);
    EXPECT_LT(Box(U'a').x, Box(U's').x);
    EXPECT_LT(Box(U'r', 1).x, Box(U'2').x);
    EXPECT_LT(Box(U'2').x, Box(U'.').x);
    EXPECT_LT(Box(U'.').x, Box(U'5').x);
    // The first word read is rightmost, the last one leftmost.
    EXPECT_GT(Box(U'\u062B').x, Box(U'5').x);
    EXPECT_GT(Box(U'L').x, Box(U'\u0646').x);
    EXPECT_NEAR(InkRight(), area(2000).XMax(), 0.01f);
}

TEST_F(ShapedLayoutTest, AnArabicWordInsideALeftToRightLineReadsRightToLeftInPlace) {
    Lay("Open متجر now", 2000);
    EXPECT_FALSE(layout.lines[0].rightToLeft);
    const Engine::Rect first = Box(U'\u0645');  // the Arabic word's first letter
    const Engine::Rect last = Box(U'\u0631');   // and its last
    EXPECT_GT(first.x, last.x);
    // Between "Open" and "now".
    EXPECT_GE(last.x, Box(U'n').XMax());
    EXPECT_LE(first.XMax(), Box(U'n', 1).x);
}

TEST_F(ShapedLayoutTest, GlyphsArePlacedAtTheirClustersAndLinesOnOneBaseline) {
    Lay("Hilfe Mods", 2000);
    ASSERT_EQ(layout.glyphs.size(), 10u);
    for (const Engine::PlacedGlyph& glyph : layout.glyphs) {
        const Engine::Rect& box = layout.characterBoxes[static_cast<std::size_t>(glyph.character)];
        EXPECT_FLOAT_EQ(glyph.origin.x, box.x);
        EXPECT_FLOAT_EQ(glyph.origin.y, layout.lines[0].baseline);
    }
    EXPECT_NEAR(layout.lines[0].baseline, 1000 - measurer.Ascent(Size), 0.01f);
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
