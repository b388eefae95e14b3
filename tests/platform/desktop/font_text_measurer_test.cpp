#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/ui/rich_text_markup.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"

namespace Larkspur::Platform::Desktop {
namespace {

class FontTextMeasurerTest : public ::testing::Test {
protected:
    FontTextMeasurerTest() { log.SetEchoToStderr(false); }

    Engine::ShapedText Shape(const std::string& source, float size = 40,
                             std::string_view language = {}) {
        markup = Engine::ParseRichText(source, size, {});
        return measurer.Shape(markup, language);
    }
    float Width(const std::string& source, float size = 40) {
        float width = 0;
        for (const Engine::ShapedCluster& cluster : Shape(source, size).clusters) {
            width += cluster.advance;
        }
        return width;
    }

    Engine::Log log;
    Engine::LogCapture logged{log};
    FontSet fonts{&log};
    FontTextMeasurer measurer{fonts};
    Engine::RichTextMarkup markup;
};

TEST_F(FontTextMeasurerTest, AdvancesScaleWithTheFontSizeAndBoldIsWider) {
    EXPECT_GT(Width("W", 20), 0);
    EXPECT_FLOAT_EQ(Width("W", 80), Width("W", 20) * 4);
    EXPECT_GT(Width("<b>W</b>"), Width("W"));
    EXPECT_LT(Width("i"), Width("W"));
    EXPECT_NEAR(measurer.LineHeight(100), 116, 3);
}

// A pair's advance differs from the sum of its letters' own: the font's kerning applies
// within a run.
TEST_F(FontTextMeasurerTest, KerningAppliesBetweenLettersOfARun) {
    for (const std::string pair : {"AV", "To", "Yo"}) {
        const float alone = Width(pair.substr(0, 1)) + Width(pair.substr(1, 1));
        EXPECT_LT(Width(pair), alone - 0.5f) << pair;
    }
}

TEST_F(FontTextMeasurerTest, ArabicLettersJoin) {
    const Engine::ShapedText isolated = Shape("\u0628");
    const Engine::ShapedText joined = Shape("\u0628\u0628\u0628");
    ASSERT_EQ(joined.clusters.size(), 3u);
    // The first letter (rightmost) takes its initial form, the middle one its medial form.
    const auto glyphOf = [&](int cluster) {
        return joined.glyphs[static_cast<std::size_t>(joined.clusters[cluster].firstGlyph)].glyph;
    };
    EXPECT_NE(glyphOf(0), isolated.glyphs[0].glyph);
    EXPECT_NE(glyphOf(1), isolated.glyphs[0].glyph);
    EXPECT_NE(glyphOf(0), glyphOf(1));
    EXPECT_NE(glyphOf(0), glyphOf(2));
}

TEST_F(FontTextMeasurerTest, DevanagariClustersForm) {
    // Ka with the vowel sign i: one cluster, the sign drawn first (left of the consonant).
    const Engine::ShapedText ki = Shape("\u0915\u093F");
    ASSERT_EQ(ki.clusters.size(), 1u);
    EXPECT_EQ(ki.clusters[0].characterCount, 2);
    // Ka, virama, ssa: the conjunct kssa, one cluster of fewer glyphs than characters.
    const Engine::ShapedText kssa = Shape("\u0915\u094D\u0937");
    ASSERT_EQ(kssa.clusters.size(), 1u);
    EXPECT_EQ(kssa.clusters[0].characterCount, 3);
    EXPECT_LT(kssa.clusters[0].glyphCount, 3);
}

// Each script finds the family that has it; Han characters take Japanese forms beside kana
// or in a Japanese text, and Chinese ones otherwise.
TEST_F(FontTextMeasurerTest, CharactersFallBackAlongTheChain) {
    const auto faceOf = [&](const std::string& source, int cluster,
                            std::string_view language = {}) {
        const Engine::ShapedText shaped = Shape(source, 40, language);
        return shaped.glyphs[static_cast<std::size_t>(shaped.clusters[cluster].firstGlyph)].face;
    };
    const int latin = faceOf("A", 0);
    const int arabic = faceOf("\u0628", 0);
    const int devanagari = faceOf("\u0915", 0);
    const int chinese = faceOf("\u76F4\u63A5", 0);
    const int japanese = faceOf("\u76F4\u3059", 0);
    EXPECT_EQ(latin, FontSet::PrimaryFace(FontSet::Style::Regular));
    EXPECT_NE(arabic, latin);
    EXPECT_NE(devanagari, arabic);
    EXPECT_NE(chinese, devanagari);
    EXPECT_NE(japanese, chinese);
    EXPECT_EQ(faceOf("\u8A2D\u5B9A", 0, "ja"), japanese);  // "settings", kanji only
    EXPECT_EQ(faceOf("\u8A2D\u5B9A", 0, "zh-Hans"), chinese);
    EXPECT_TRUE(fonts.Has(japanese, U'\u76F4'));
    // Digits and spaces inside Arabic stay in the Arabic run.
    EXPECT_EQ(faceOf("\u0628 12", 2), arabic);
    EXPECT_FALSE(logged.Contains("No font has"));
}

// Quotation marks, the ellipsis and the em dash beside Han take the CJK face, at the width of
// Han text, whatever face the character before them has (Latin, another style); between Latin
// words they stay Latin.
TEST_F(FontTextMeasurerTest, QuotesBesideHanComeFromTheCjkFace) {
    const auto faceOf = [&](const std::string& source, int cluster) {
        const Engine::ShapedText shaped = Shape(source, 40, "zh-Hans");
        return shaped.glyphs[static_cast<std::size_t>(shaped.clusters[cluster].firstGlyph)].face;
    };
    const int chinese = faceOf("\u4E0B\u8F7D", 0);
    const int bold = fonts.HanFaceFor(U'\u201C', FontSet::Style::Bold, FontSet::HanForms::Any);
    const int latin = FontSet::PrimaryFace(FontSet::Style::Regular);
    struct Case {
        const char* text;
        int cluster;
        int face;
    } cases[] = {
        {"\u6587\u4EF6\u201Cab\u201D\u5DF2", 5, chinese},  // closing after Latin, before Han
        {"\u6587\u4EF6\u201Cab\u201D\u5DF2", 2, chinese},  // opening after Han
        {"\u7684<b>\u201C\u5DF2\u201D</b>", 1, bold},      // a change of style between
        {"\u7B49\u4E00\u4E0B\u2026", 3, chinese},          // the ellipsis
        {"say \u201Chi\u201D now", 4, latin},              // Latin on both sides
    };
    for (const Case& c : cases) {
        EXPECT_EQ(faceOf(c.text, c.cluster), c.face) << c.text;
    }
    EXPECT_GE(bold, 0);
    EXPECT_NE(bold, chinese);
}

// The ink of a glyph is its outline's box from its pen, at the text's size; a space has none.
TEST_F(FontTextMeasurerTest, GlyphInkIsTheOutlineBoxFromThePen) {
    const Engine::ShapedText shaped = Shape("g H", 100);
    const auto ink = [&](int cluster, float size) {
        const Engine::ShapedGlyph& glyph =
            shaped.glyphs[static_cast<std::size_t>(shaped.clusters[cluster].firstGlyph)];
        return measurer.GlyphInk(glyph.face, glyph.glyph, size).value();
    };
    EXPECT_LT(ink(0, 100).y, -10) << "a descender reaches below the baseline";
    EXPECT_GT(ink(2, 100).YMax(), 60) << "a capital stands high above it";
    EXPECT_NEAR(ink(2, 100).y, 0, 1);
    EXPECT_NEAR(ink(2, 50).height, ink(2, 100).height / 2, 0.01);
    EXPECT_EQ(ink(1, 100).width, 0);
}

TEST_F(FontTextMeasurerTest, ACharacterNoFontHasIsLoggedOnceAndShowsAsABox) {
    const Engine::ShapedText shaped = Shape("a\U0010FFFDb");
    (void)Shape("\U0010FFFD again");
    EXPECT_EQ(logged.Count("No font has the character U+10FFFD; it shows as a box"), 1);
    ASSERT_EQ(shaped.clusters.size(), 3u);
    EXPECT_EQ(shaped.clusters[1].glyphCount, 1);  // the first family's missing-glyph box
    EXPECT_GT(shaped.clusters[1].advance, 0);
}

TEST_F(FontTextMeasurerTest, ALineBreakIsAClusterWithoutGlyphs) {
    const Engine::ShapedText shaped = Shape("ab\ncd");
    ASSERT_EQ(shaped.clusters.size(), 5u);
    EXPECT_EQ(shaped.clusters[2].glyphCount, 0);
    EXPECT_EQ(shaped.clusters[2].advance, 0);
    EXPECT_EQ(shaped.breaks[2], Engine::LineBreak::Mandatory);
    EXPECT_EQ(shaped.paragraphLevels.size(), 2u);
}

// A fallback family whose files are missing is reported once, naming its package; its
// characters are then missing glyphs, reported too. The first family must be there.
TEST(FontSetTest, AMissingFallbackFontIsReportedAndTheFirstOneIsRequired) {
    Engine::Log log;
    log.SetEchoToStderr(false);
    Engine::LogCapture logged(log);
    std::vector<FontSet::Family> chain = FontSet::DefaultChain();
    chain.resize(1);
    const std::filesystem::path nowhere = "/nonexistent/NowhereSans.ttf";
    chain.push_back({"Nowhere Sans",
                     "fonts-nowhere",
                     {{{nowhere}, {nowhere}, {}, {}}},
                     FontSet::HanForms::Any,
                     {{0x0900, 0x097F}}});
    FontSet fonts(&log, chain);
    const FontTextMeasurer measurer(fonts);
    (void)measurer.Shape(Engine::ParseRichText("\u0915 <b>\u0916</b>", 40, {}), {});
    EXPECT_EQ(logged.Count("The font /nonexistent/NowhereSans.ttf cannot be opened; Nowhere Sans "
                           "comes with the Debian package fonts-nowhere"),
              1);
    EXPECT_TRUE(logged.Contains("No font has the character U+0915; it shows as a box"));
    EXPECT_TRUE(logged.Contains("No font has the character U+0916; it shows as a box"));

    std::vector<FontSet::Family> none = {chain.back()};
    try {
        FontSet missing(&log, none);
        ADD_FAILURE() << "a missing first font must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-nowhere"), std::string::npos) << e.what();
    }
}

// A family fontconfig does not list is named in one line, as a fallback and as the first.
TEST(FontSetTest, AFamilyThatIsNotInstalledIsNamedInOneLine) {
    const std::vector<FontSet::Family> found = FontSet::DefaultChain();
    ASSERT_FALSE(found.front().files[0].path.empty()) << "DejaVu Sans is installed";
    Engine::Log log;
    log.SetEchoToStderr(false);
    Engine::LogCapture logged(log);
    const std::string expected =
        "No font of the family Nowhere Sans is installed (fontconfig "
        "lists none); it comes with the Debian package fonts-nowhere";
    FontSet::Family nowhere{
        "Nowhere Sans", "fonts-nowhere", {}, FontSet::HanForms::Any, {{0x0900, 0x097F}}};
    FontSet fonts(&log, {found.front(), nowhere});
    const FontTextMeasurer measurer(fonts);
    (void)measurer.Shape(Engine::ParseRichText("\u0915", 40, {}), {});
    EXPECT_EQ(logged.Count(expected), 1);
    try {
        FontSet missing(&log, {nowhere});
        ADD_FAILURE() << "a missing first family must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
}

// Every text the app ships must show in the window: no character may be missing from the
// chain, in the regular or the bold face.
TEST_F(FontTextMeasurerTest, TheFontsHaveEveryCharacterOfEveryShippedLanguage) {
    std::ifstream file(std::string(LARKSPUR_SOURCE_DIR) + "/assets/localization/translations.csv");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_GT(text.str().size(), 1000u);
    (void)Shape(text.str());
    (void)Shape("<b>" + text.str() + "</b>");
    for (const auto& line : logged.Lines()) {
        ADD_FAILURE() << line.text;
    }
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
