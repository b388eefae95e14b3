// The layout check on the monospace measurer: at font size 40 a character is 20 units wide and a
// line 50 high, and the character boxes are the ink.
#include "engine/ui/text_fit_check.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_mask.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

using Kind = TextFitProblem::Kind;

class UiTextFitCheckTest : public Testing::UiFixture {
protected:
    RichText& AddText(SceneObject& parent, std::string name, Rect placement, std::string shown,
                      bool wrap = true) {
        SceneObject& object = parent.CreateChild(std::move(name));
        Place(object, placement);
        auto& text = object.AddComponent<RichText>();
        text.SetFontSize(40);
        text.SetWordWrap(wrap);
        text.SetText(std::move(shown));
        return text;
    }

    std::vector<TextFitProblem> Problems() {
        Frames(1);
        return FindTextFitProblems(canvasObject);
    }
};

TEST_F(UiTextFitCheckTest, TextsInsideTheirBoxesAndApartPass) {
    AddText(canvasObject, "Title", {0, 1000, 400, 50}, "twenty characters ok");
    AddText(canvasObject, "Body", {0, 800, 400, 150}, "three lines of text that wrap in the box");
    EXPECT_TRUE(Problems().empty());
}

TEST_F(UiTextFitCheckTest, LinesBeyondTheBoxRunOut) {
    const struct {
        const char* name;
        Rect box;
        bool wrap;
        Rect drawn;
    } cases[] = {
        {"wider, on one line", {0, 1000, 300, 50}, false, {0, 1000, 400, 50}},
        {"taller, wrapped", {0, 1000, 400, 50}, true, {0, 950, 300, 100}},
    };
    for (const auto& c : cases) {
        RichText& text = AddText(canvasObject, c.name, c.box, "twenty characters or more", c.wrap);
        text.SetAlignment(TextAlignment::TopLeft);
        const auto problems = Problems();
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_EQ(problems[0].kind, Kind::RunsOut) << c.name;
        EXPECT_EQ(problems[0].text, &text) << c.name;
        EXPECT_EQ(problems[0].box, c.box) << c.name;
        EXPECT_FLOAT_EQ(problems[0].drawn.y, c.drawn.y) << c.name;
        EXPECT_FLOAT_EQ(problems[0].drawn.height, c.drawn.height) << c.name;
        EXPECT_GE(problems[0].drawn.width, c.drawn.width - 60) << c.name;
        text.Object().SetActive(false);
    }
}

// A title that wraps to a second line over the summary below it: both the title's box and the
// summary's lines are in the way.
TEST_F(UiTextFitCheckTest, TextsThatRunIntoEachOtherOverlapOnce) {
    RichText& title = AddText(canvasObject, "Title", {0, 1000, 300, 50}, "a title that wraps");
    AddText(canvasObject, "Summary", {0, 950, 300, 50}, "the summary");
    const auto problems = Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, Kind::RunsOut);
    EXPECT_EQ(problems[1].kind, Kind::Overlaps);
    EXPECT_EQ(problems[1].text, &title);
    EXPECT_EQ(problems[1].other->Name(), "Summary");
    EXPECT_EQ(problems[1].box, (Rect{0, 950, 100, 50}));  // "wraps" over "the s"
}

// A popup's opaque card between a screen's text and the popup's own hides the meeting; a dim
// that lets the screen show through does not.
TEST_F(UiTextFitCheckTest, AnOpaqueImageBetweenTwoTextsHidesTheirMeeting) {
    AddText(canvasObject, "Under", {0, 1000, 400, 50}, "a text on the screen");
    SceneObject& card = AddBox(canvasObject, "Card", {0, 900, 600, 300});
    AddText(card, "Over", {0, 100, 400, 50}, "a text on the card");
    EXPECT_TRUE(Problems().empty());

    card.GetComponent<Image>()->SetAlpha(0.5f);
    const auto problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, Kind::Overlaps);
}

TEST_F(UiTextFitCheckTest, TextsThatDoNotShowAreNotLookedAt) {
    RichText& clear = AddText(canvasObject, "Clear", {0, 1000, 100, 50}, "a text far too long");
    clear.SetAlpha(0);
    AddText(canvasObject, "Off", {0, 900, 100, 50}, "a text far too long")
        .Object()
        .SetActive(false);
    SceneObject& screen = AddBox(canvasObject, "Screen", {0, 0, 1080, 1920});
    AddText(canvasObject, "Under", {0, 0, 100, 50}, "a text far too long");
    SceneObject& cover = AddBox(canvasObject, "Cover", {0, 0, 1080, 1920});
    (void)screen;
    (void)cover;
    EXPECT_TRUE(Problems().empty());
}

// A vertical scroll view: what lies below its viewport scrolls into sight, what lies beside it
// never does.
TEST_F(UiTextFitCheckTest, AMaskCutsWhatNoScrollingShows) {
    SceneObject& view = AddBox(canvasObject, "View", {100, 100, 400, 500});
    view.AddComponent<RectMask2D>();
    SceneObject& contentObject = view.CreateChild("Content");
    auto& content = Place(contentObject, {0, -1500, 600, 2000});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    AddText(contentObject, "Below", {0, 100, 400, 50}, "below the viewport");
    EXPECT_TRUE(Problems().empty());

    RichText& wide = AddText(contentObject, "Wide", {0, 300, 600, 50}, "wider than the viewport");
    const auto problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, Kind::Cut);
    EXPECT_EQ(problems[0].text, &wide);
    EXPECT_EQ(problems[0].other, &view);
    EXPECT_FLOAT_EQ(problems[0].box.XMax(), 500);
}

// A strip that pages sideways shows each of its pages in turn: a page beyond the viewport is
// checked too.
TEST_F(UiTextFitCheckTest, EveryPageOfAPagingStripIsChecked) {
    SceneObject& strip = AddBox(canvasObject, "Strip", {0, 0, 600, 400});
    strip.AddComponent<RectMask2D>();
    SceneObject& content = strip.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    SceneObject& first = content.CreateChild("Page0");
    first.AddComponent<RectTransform>();
    SceneObject& second = content.CreateChild("Page1");
    second.AddComponent<RectTransform>();
    strip.AddComponent<ScrollSnap>().SetContent(&contentRect);
    AddText(second, "Name", {0, 0, 100, 50}, "a name far too long", false);
    runtime.StartScene();
    const auto problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, Kind::RunsOut);
    EXPECT_GE(problems[0].box.x, 600) << "on the second page";
}

TEST_F(UiTextFitCheckTest, OnlyTextsBelowTheRootAreChecked) {
    SceneObject& left = AddBox(canvasObject, "Left", {0, 0, 500, 1920});
    AddText(canvasObject, "Long", {0, 1000, 100, 50}, "a text far too long", false);
    Frames(1);
    EXPECT_TRUE(FindTextFitProblems(left).empty());
    EXPECT_EQ(FindTextFitProblems(canvasObject).size(), 1u);
}

}  // namespace
}  // namespace Engine
