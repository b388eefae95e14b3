/*
 * Checks fitters that size a rect to its text or to its children. The fixture nests one in the
 * other: the text's height follows its line count, and the content's height reaches from its own
 * top down to the lowest child's bottom. Tests set up the case, start the scene for the first fit,
 * then change the text or switch a fitter off and on, and look at the heights with or without a
 * frame between.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rich_text.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

// A scroll content hanging from the canvas's top with a text inside, both fitted.
class UiContentSizeFitterTest : public Testing::UiFixture {
protected:
    UiContentSizeFitterTest() {
        SceneObject& contentObject = canvasObject.CreateChild("Content");
        content = &contentObject.AddComponent<RectTransform>();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        // With the pivot on the top edge, a change of height moves only the bottom, so the content
        // grows downward.
        content->SetPivot({0.5f, 1});
        // The 10 is a placeholder that the first fit replaces; the width follows the canvas.
        content->SetSizeDelta({0, 10});
        contentFitter = &contentObject.AddComponent<ContentSizeFitter>();

        SceneObject& textObject = contentObject.CreateChild("Text");
        textRect = &textObject.AddComponent<RectTransform>();
        textRect->SetAnchorMin({0, 1});
        textRect->SetAnchorMax({1, 1});
        textRect->SetPivot({0.5f, 1});
        textRect->SetAnchoredPosition({0, -40});  // a 40 unit gap above the text
        textRect->SetSizeDelta({-80, 10});        // 1000 units wide
        text = &textObject.AddComponent<RichText>();
        text->SetFontSize(40);  // 20 units a character, 50 a line: 50 characters a line
        text->SetText(std::string(120, 'x'));
        textFitter = &textObject.AddComponent<ContentSizeFitter>();
    }

    RectTransform* content = nullptr;
    RectTransform* textRect = nullptr;
    RichText* text = nullptr;
    ContentSizeFitter* contentFitter = nullptr;
    ContentSizeFitter* textFitter = nullptr;
};

TEST_F(UiContentSizeFitterTest, FitsTheTextAndTheContentAroundIt) {
    runtime.StartScene();
    EXPECT_EQ(textRect->Size().y, 150);  // three lines
    EXPECT_EQ(content->Size().y, 190);   // the gap and the text
    // The top edge is still at the canvas's top after the fit.
    EXPECT_EQ(content->CanvasRect().YMax(), 1920);
}

TEST_F(UiContentSizeFitterTest, LeavesItsBottomPaddingBelowTheLowestChild) {
    contentFitter->SetBottomPadding(40);
    runtime.StartScene();
    EXPECT_EQ(content->Size().y, 230);  // the gap, the text and the padding
    text->SetText(std::string(20, 'x'));
    // One frame must settle both fitters, although the content's height rests on the text's new
    // one: 40 of gap, one line of 50 and 40 of padding make 130.
    Frames(1);
    EXPECT_EQ(content->Size().y, 130);
}

TEST_F(UiContentSizeFitterTest, EnablingAgainRemeasuresAtOnce) {
    runtime.StartScene();
    Frames(1);
    contentFitter->SetEnabled(false);
    text->SetText(std::string(260, 'x'));  // six lines
    Frames(3);
    EXPECT_EQ(textRect->Size().y, 300);  // the text's own fitter follows in its update
    EXPECT_EQ(content->Size().y, 190);   // the disabled one leaves the content alone

    // No frame runs between this and the check: enabling must itself measure the gap of 40 and the
    // 300 of text.
    contentFitter->SetEnabled(true);
    EXPECT_EQ(content->Size().y, 340);
}

TEST_F(UiContentSizeFitterTest, ADisabledTextFitterKeepsItsSizeUntilEnabled) {
    runtime.StartScene();
    Frames(1);
    textFitter->SetEnabled(false);
    text->SetText(std::string(260, 'x'));
    Frames(3);
    // Three lines' worth, although the text now needs six.
    EXPECT_EQ(textRect->Size().y, 150);
    textFitter->SetEnabled(true);
    EXPECT_EQ(textRect->Size().y, 300);
}

TEST_F(UiContentSizeFitterTest, EnabledFittersFollowTextChangesInTheNextUpdate) {
    runtime.StartScene();
    Frames(1);
    text->SetText("short");
    Frames(1);
    EXPECT_EQ(textRect->Size().y, 50);
    EXPECT_EQ(content->Size().y, 90);
}

TEST_F(UiContentSizeFitterTest, InactiveChildrenTakeNoRoom) {
    auto& extra = content->Object().CreateChild("Extra").AddComponent<RectTransform>();
    extra.SetAnchorMin({0, 1});
    extra.SetAnchorMax({0, 1});
    extra.SetPivot({0, 1});
    // Its bottom lies 510 below the content's top, past the text's 190. The lowest bottom counts,
    // not a sum of the children's heights.
    extra.SetAnchoredPosition({0, -500});
    extra.SetSizeDelta({10, 10});
    runtime.StartScene();
    EXPECT_EQ(content->Size().y, 510);
    extra.Object().SetActive(false);
    // Asks for the new height directly, as no frame runs before the check.
    contentFitter->Refit();
    EXPECT_EQ(content->Size().y, 190);
}

TEST_F(UiContentSizeFitterTest, PreferredWidthOfAnUnwrappedText) {
    textFitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->SetText("abc\nabcdef");
    runtime.StartScene();
    // The longest line has six characters of 20 units, and two lines make 100. The rect stretches
    // with its parent, yet the fitted width must come out as 120 itself, not as 120 on top of the
    // parent's.
    EXPECT_EQ(textRect->Size().x, 120);
    EXPECT_EQ(textRect->Size().y, 100);
}

}  // namespace
}  // namespace Engine
