#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/utf8.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/sdl_library.h"

namespace Larkspur::Platform::Desktop {
namespace {

class FontTextMeasurerTest : public ::testing::Test {
protected:
    SdlLibrary sdl{0};
    FontSet fonts;
    FontTextMeasurer measurer{fonts};
};

Engine::GlyphStyle Style(float size, bool bold = false) {
    Engine::GlyphStyle style;
    style.size = size;
    style.bold = bold;
    return style;
}

TEST_F(FontTextMeasurerTest, AdvancesScaleWithTheFontSizeAndBoldIsWider) {
    const float small = measurer.Advance(U'W', Style(20));
    const float large = measurer.Advance(U'W', Style(80));
    EXPECT_GT(small, 0);
    EXPECT_FLOAT_EQ(large, small * 4);
    EXPECT_GT(measurer.Advance(U'W', Style(40, true)), measurer.Advance(U'W', Style(40)));
    EXPECT_LT(measurer.Advance(U'i', Style(40)), measurer.Advance(U'W', Style(40)));
    EXPECT_EQ(measurer.Advance(U'\n', Style(40)), 0);
    EXPECT_NEAR(measurer.LineHeight(100), 116, 3);
}

// Every text the app ships must show in the window: no character may fall back to the
// missing-glyph box, in the regular or the bold face.
TEST_F(FontTextMeasurerTest, TheFontHasEveryCharacterOfEveryShippedLanguage) {
    std::ifstream file(std::string(LARKSPUR_SOURCE_DIR) + "/assets/localization/translations.csv");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const std::u32string characters = Engine::DecodeUtf8(text.str());
    std::set<char32_t> distinct(characters.begin(), characters.end());
    ASSERT_GT(distinct.size(), 60u);
    std::string missing;
    for (const char32_t c : distinct) {
        if (c < 0x20) {
            continue;
        }
        for (const auto style : {FontSet::Style::Regular, FontSet::Style::Bold}) {
            if (TTF_GlyphIsProvided32(fonts.At(style, 24), static_cast<Uint32>(c)) == 0) {
                missing += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
            }
        }
    }
    EXPECT_EQ(missing, "");
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
