#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/rich_text_markup.h"
#include "engine/ui/text_measurer.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

// A tag disappears only when its name is known and its value usable; otherwise its characters stay
// visible. A known closing tag is dropped even when nothing is open, while the closing tag of the
// unknown u stays. Names match in upper or lower case.
TEST(UiRichTextMarkupTest, TagsAreStrippedAndUnknownOnesShowAsWritten) {
    const struct {
        const char* raw;
        const char* visible;
    } cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <i>italic</i>", "bold and italic"},
        {"<color=#FF0000>red</color><COLOR=#00ff0080>half</color>", "redhalf"},
        {"<size=20>small</size>", "small"},
        {"<link=\"https://a.example\">here</link>", "here"},
        {"a < b > c", "a < b > c"},
        {"<u>under</u>", "<u>under</u>"},
        {"<color=red>x</color>", "<color=red>x"},  // a bad colour stays text; its close drops
        {"<size=-3>x", "<size=-3>x"},
        {"open <b", "open <b"},
        {"</b>stray close", "stray close"},
        {"tr\xC3\xA8s <b>\xE2\x9C\x93</b>", "tr\xC3\xA8s \xE2\x9C\x93"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRichText(c.raw, 36, {}).VisibleText(), c.visible) << c.raw;
    }
}

TEST(UiRichTextMarkupTest, StylesFollowTheTagsAndNest) {
    const auto parsed = ParseRichText("a<b>b<i>c</i></b><color=#336699><size=10>d</size>e</color>f",
                                      36, Color{1, 1, 1, 1});
    // There is one style per visible character, not per tag. The letters a to f give six, so index
    // 3 is "d" and index 4 is "e".
    ASSERT_EQ(parsed.styles.size(), 6u);
    EXPECT_FALSE(parsed.styles[0].bold);
    EXPECT_TRUE(parsed.styles[1].bold);
    EXPECT_TRUE(parsed.styles[2].bold && parsed.styles[2].italic);
    EXPECT_EQ(parsed.styles[3].size, 10);
    // Closing the size returns to the base 36 passed to the parser, while the colour around it is
    // still open.
    EXPECT_EQ(parsed.styles[4].size, 36);
    EXPECT_NEAR(parsed.styles[4].color.g, 0x66 / 255.0f, 1e-6);
    EXPECT_EQ(parsed.styles[5].color, (Color{1, 1, 1, 1}));
}

TEST(UiRichTextMarkupTest, LinksKeepTheirAddressAndVisibleRange) {
    const auto parsed = ParseRichText(
        "Read the <link=\"https://larkspur.example/privacy\"><b>policy</b></link> or "
        "<link=mailto:help@larkspur.example>write</link>",
        36, {});
    ASSERT_EQ(parsed.links.size(), 2u);
    EXPECT_EQ(parsed.links[0].id, "https://larkspur.example/privacy");
    // Positions count visible characters, so tags take no room: "Read the " fills 0 to 8 and
    // "policy" 9 to 14. Index 10 below is therefore inside the link, and 16 is the "o" of "or".
    EXPECT_EQ(parsed.links[0].firstCharacterIndex, 9);
    EXPECT_EQ(parsed.links[0].length, 6);
    EXPECT_EQ(parsed.links[0].text, "policy");
    EXPECT_EQ(parsed.links[1].id, "mailto:help@larkspur.example");
    EXPECT_EQ(parsed.links[1].text, "write");
    EXPECT_EQ(parsed.styles[10].link, 0);
    EXPECT_EQ(parsed.styles[16].link, -1);
}

TEST(UiTextMeasurerTest, MonospacePreferredSizes) {
    const MonospaceTextMeasurer measurer;
    const auto text = ParseRichText("aaaa bbbb cc\ndd", 20, {});
    const ShapedText shaped = measurer.Shape(text, {});
    // A width of 0 means no wrapping: the longest line, "aaaa bbbb cc", is 12 characters or 120
    // units, and the line break makes two lines, 50 high.
    const auto extent = [&](float width) { return MeasureText(text, shaped, measurer, 20, width); };
    // 10 units per character, lines 25 high.
    EXPECT_EQ(extent(0).width, 120);
    EXPECT_EQ(extent(0).height, 50);
    EXPECT_EQ(extent(100).height, 75);  // "aaaa bbbb " fits, "cc" wraps
    // "aaaa " with its space would be 50 wide, yet the word stays whole: the space at a line's end
    // does not count against the 45. Four lines make 100.
    EXPECT_EQ(extent(45).height, 100);  // one word per line
    // Two characters fit in 25, so the lines are aa, aa, bb, bb, cc and dd: six times 25.
    EXPECT_EQ(extent(25).height, 150);  // words break between characters
    const auto empty = ParseRichText("", 20, {});
    // An empty text has no height at all, not that of one blank line.
    EXPECT_EQ(MeasureText(empty, measurer.Shape(empty, {}), measurer, 20, 100).height, 0);
}

class UiRichTextLinkTest : public Testing::UiFixture {
protected:
    UiRichTextLinkTest() {
        SceneObject& object = canvasObject.CreateChild("Text");
        // The top edge is at y 1200 and y grows upwards, so the first line spans 1175 to 1200 and
        // the second 1150 to 1175. The width of 150 holds exactly 15 characters.
        Place(object, {100, 1000, 150, 200});
        text = &object.AddComponent<RichText>();
        text->SetFontSize(20);  // 10 units a character, 25 a line
        // Line 1: "see <policy>" then line 2: "and <terms>".
        text->SetText("see <link=\"p\">policy</link> and <link=\"t\">terms</link>");
    }
    RichText* text = nullptr;
};

TEST_F(UiRichTextLinkTest, FindsTheLinkUnderAScreenPoint) {
    runtime.StartScene();
    EXPECT_EQ(text->VisibleText(), "see policy and terms");
    // Laid out from the top-left: "see policy and " (150 units) then "terms".
    const struct {
        // "policy" starts at character 4, so it covers x 140 to 200 on the first line; "terms"
        // covers x 100 to 150 on the second.
        Vector2 point;
        // The link's index in source order, or -1 where the point is on no link.
        int link;
    } cases[] = {
        {{105, 1190}, -1},  // "s"
        {{145, 1190}, 0},   // "p" of policy
        {{199, 1176}, 0},   // "y", bottom of the first line
        {{205, 1190}, -1},  // the space after it
        {{105, 1170}, 1},   // "t" of terms on the second line
        {{155, 1160}, -1},  // past the end of "terms"
        {{145, 1100}, -1},  // below the text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text->FindIntersectingLink(c.point), c.link) << c.point.x << "," << c.point.y;
    }
    ASSERT_EQ(text->Links().size(), 2u);
    EXPECT_EQ(text->Links()[1].id, "t");
}

TEST_F(UiRichTextLinkTest, HitTestFollowsTheScreenScaleAndTextChanges) {
    runtime.StartScene();
    // Half the canvas's 1080 by 1920, so a screen point is doubled to reach canvas units.
    GetScreen().SetSize(540, 960);
    EXPECT_EQ(text->FindIntersectingLink({72, 595}), 0);  // canvas (144, 1190)
    // No layout is asked for here: the hit test itself must notice the new text. Its one character
    // covers canvas x 100 to 110, so the point that hit "policy" now finds nothing.
    text->SetText("<link=\"only\">x</link>");
    EXPECT_EQ(text->FindIntersectingLink({52, 595}), 0);  // canvas (104, 1190)
    EXPECT_EQ(text->FindIntersectingLink({72, 595}), -1);
}

TEST_F(UiRichTextLinkTest, AMovedTextKeepsItsLinesWhereItWasMovedTo) {
    runtime.StartScene();
    (void)text->Layout();
    // Moving after a first layout is the point of the test: with the size unchanged the lines
    // break in the same places, and only their positions have to follow.
    Place(text->Object(), {300, 400, 150, 200});  // moved, the same size
    const TextLayout& moved = text->Layout();
    // Laid out from scratch at the new place, as the reference for what the component returns
    // after the move.
    const TextLayout fresh = LayOutText(ParseRichText(text->Text(), 20, text->Color()),
                                        runtime.Services().Resolve<TextMeasurer>(), 20,
                                        {300, 400, 150, 200}, true, text->Alignment());
    ASSERT_EQ(moved.glyphs.size(), fresh.glyphs.size());
    for (std::size_t i = 0; i < fresh.glyphs.size(); ++i) {
        EXPECT_EQ(moved.glyphs[i].origin, fresh.glyphs[i].origin) << i;
    }
    EXPECT_EQ(moved.characterBoxes, fresh.characterBoxes);
    ASSERT_EQ(moved.lines.size(), fresh.lines.size());
    EXPECT_EQ(moved.lines[1].baseline, fresh.lines[1].baseline);
    // The move is 200 to the right and 600 down, so the "p" of "policy" goes from (145, 1190) to
    // (345, 590), and its old place must no longer hit.
    EXPECT_EQ(text->FindIntersectingLink({345, 590}), 0);
    EXPECT_EQ(text->FindIntersectingLink({145, 1190}), -1);
}

}  // namespace
}  // namespace Engine
