/*
 * Checks how text too wide for its line is shortened to its start and an ellipsis, first on parsed
 * markup, then through the component that draws it. The first two tests parse, shape and cut by
 * hand, so text, styles and links can be compared directly. The last goes through a scene, where
 * the cut has to follow a changed switch, box or text.
 */
#include "engine/ui/text_ellipsis.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rich_text.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

// The monospace measurer: at size 20 every character, the ellipsis too, is 10 units wide.
TEST(TextEllipsisTest, ALineTooWideKeepsTheStartThatFitsWithAnEllipsis) {
    const struct {
        const char* raw;
        float width;
        const char* shown;
    } cases[] = {
        {"Garden", 60, "Garden"},             // fits exactly: untouched
        {"Garden Snail", 60, "Garde\u2026"},  // five characters and the ellipsis
        {"Night Sky", 70, "Night\u2026"},     // the space before the cut goes
        {"Night Sky", 5, "\u2026"},           // not even one character fits
        {"<b>Cabin</b> Furniture", 40, "Cab\u2026"},
    };
    const MonospaceTextMeasurer measurer;
    for (const auto& c : cases) {
        RichTextMarkup text = ParseRichText(c.raw, 20, {});
        const std::string whole = text.VisibleText();
        const bool cut = CutWithEllipsis(text, measurer.Shape(text, ""), measurer, "", c.width);
        EXPECT_EQ(text.VisibleText(), c.shown) << c.raw << " at " << c.width;
        EXPECT_EQ(cut, whole != c.shown) << c.raw;
        EXPECT_EQ(text.styles.size(), text.characters.size());
    }
    // The whole text ends in plain characters, so a bold last style can only come from the b of
    // Cab, the character before the ellipsis.
    RichTextMarkup bold = ParseRichText("<b>Cabin</b> Furniture", 20, {});
    (void)CutWithEllipsis(bold, measurer.Shape(bold, ""), measurer, "", 40);
    EXPECT_TRUE(bold.styles.back().bold) << "the ellipsis is in the style of what it follows";
}

TEST(TextEllipsisTest, ALinkKeepsWhatIsLeftOfIt) {
    const MonospaceTextMeasurer measurer;
    RichTextMarkup text = ParseRichText("see <link=p>policy</link> <link=t>terms</link>", 20, {});
    // 80 units hold eight characters: the seven of "see pol" and the ellipsis.
    ASSERT_TRUE(CutWithEllipsis(text, measurer.Shape(text, ""), measurer, "", 80));
    EXPECT_EQ(text.VisibleText(), "see pol\u2026");
    // A link that is cut away entirely stays in the list with length 0, so the list keeps its
    // size. The ellipsis belongs to no link, hence the -1 below.
    ASSERT_EQ(text.links.size(), 2u);
    EXPECT_EQ(text.links[0].length, 3);
    EXPECT_EQ(text.links[1].length, 0);
    EXPECT_EQ(text.styles.back().link, -1);
}

class RichTextEllipsisTest : public Testing::UiFixture {
protected:
    RichTextEllipsisTest() {
        SceneObject& object = canvasObject.CreateChild("Title");
        Place(object, {100, 1000, 100, 200});  // ten characters wide, room for many lines
        text = &object.AddComponent<RichText>();
        text->SetFontSize(20);
        text->SetText("Campfire Cooking");
    }
    RichText* text = nullptr;
};

TEST_F(RichTextEllipsisTest, AnEllipsisTextKeepsToOneLineCutToItsWidthAndFollowsIt) {
    runtime.StartScene();
    EXPECT_EQ(text->Layout().lines.size(), 2u) << "wrapped while the ellipsis is off";
    text->SetEllipsis(true);
    EXPECT_EQ(text->VisibleText(), "Campfire\u2026");
    EXPECT_EQ(text->Layout().lines.size(), 1u);
    EXPECT_EQ(text->Text(), "Campfire Cooking");
    EXPECT_EQ(text->UncutText(), "Campfire Cooking");
    EXPECT_EQ(text->PreferredWidth(), 160) << "what the whole text needs";
    EXPECT_EQ(text->PreferredHeight(100), 25) << "one line";

    // 200 units are twenty characters: the sixteen of the first text fit whole, while the next one
    // keeps nineteen and the ellipsis.
    Place(text->Object(), {100, 1000, 200, 200});  // wide enough now
    EXPECT_EQ(text->VisibleText(), "Campfire Cooking");
    text->SetText("Glowing Mushrooms of the deep caves");
    EXPECT_EQ(text->VisibleText(), "Glowing Mushrooms o\u2026");
    EXPECT_LE(text->Layout().width, 200);
}

}  // namespace
}  // namespace Engine
