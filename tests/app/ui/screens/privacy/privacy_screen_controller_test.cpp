/*
 * Checks the privacy screen with a real scroll view, content fitter and text rectangle, since much
 * of its behaviour is layout work spread over a frame. Each showing queues a refresh that switches
 * the fitter off and on again, so the content is measured anew and the text ends at the top. The
 * other tests cover the two ways out: Accept leads to the main menu at once, while Close returns
 * to whichever screen opened this one, a frame later. The fixture must finish its wiring before
 * the scene starts.
 */
#include "app/ui/screens/privacy/privacy_screen_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ui/screens/privacy/privacy_screen_view.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/param_names.h"
#include "tests/support/screen_fixture.h"

namespace Larkspur::UI::PrivacyScreen {
namespace {

// A rectangle hanging from its parent's top-left corner.
Engine::RectTransform& HangFromTop(Engine::SceneObject& object, Engine::Vector2 size) {
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // Both anchors and the pivot sit at {0, 1}, the parent's top-left corner, so a taller size
    // extends the rectangle downwards.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(size);
    return rect;
}

class PrivacyScreenTest : public Testing::ScreenFixture {
protected:
    PrivacyScreenTest() {
        realPrivacy = &Screen<PrivacyScreenController, PrivacyScreenView>(Canvas(), "RealPrivacy");
        privacyView = realPrivacy->Object().GetComponent<PrivacyScreenView>();
        Engine::SceneObject& object = realPrivacy->Object();
        Engine::SceneObject& scrollObject = object.CreateChild("Scroll");
        // The visible area is 100 high against a text of 1000, so there is something to scroll.
        scrollObject.AddComponent<Engine::RectTransform>().SetSizeDelta({100, 100});
        scroll = &scrollObject.AddComponent<Engine::ScrollRect>();
        Engine::SceneObject& contentObject = scrollObject.CreateChild("Content");
        content = &HangFromTop(contentObject, {100, 100});
        scroll->SetContent(content);
        fitter = &contentObject.AddComponent<Engine::ContentSizeFitter>();
        // The content starts at a height of 100 and only a fitter pass makes it follow the text. A
        // height of 1000 or 2000 in a test therefore proves that the layout was measured.
        fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
        policyText = &HangFromTop(contentObject.CreateChild("Text"), {100, 1000});
        privacyView->descriptionScrollRect = scroll;
        privacyView->contentFitter = fitter;
        privacyView->acceptButton = &AddButton(object, "Accept");
        privacyView->closeButton = &AddButton(object, "Close");
        // Before the scene starts: the window manager finds the privacy text's scroll view
        // when it is created.
        view->privacyPolicyScreenController = realPrivacy;
    }

    void StartAtMenu() {
        Start();
        windows->ShowMainScreen();
        audio.ClearHistory();
    }
    [[nodiscard]] float ContentHeight() const { return content->SizeDelta().y; }

    PrivacyScreenController* realPrivacy = nullptr;
    PrivacyScreenView* privacyView = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::ContentSizeFitter* fitter = nullptr;
    Engine::RectTransform* policyText = nullptr;
};

TEST_F(PrivacyScreenTest, EachShowingRefreshesTheLayoutInTheNextFrameAndEndsAtTheTop) {
    StartAtMenu();
    policyText->SetSizeDelta({100, 2000});  // the text grew since the last measure
    windows->ShowPolicyScreen({});
    scroll->SetVerticalNormalizedPosition(0.0f);  // the user scrolls down in the same frame
    // Both flags start at the opposite of the expected value, so a hook that never runs fails the
    // test.
    bool fitterOnAfterUpdate = false;
    bool fitterOnWhileRendering = true;
    runtime.AddHook(Engine::FrameHook::AfterUpdate,
                    [&] { fitterOnAfterUpdate = fitter->Enabled(); });
    // The two hooks sample the same frame at different phases: the fitter must still be on after
    // the updates, be off during rendering and be on again once the frame is over.
    runtime.AddHook(Engine::FrameHook::Render, [&] { fitterOnWhileRendering = fitter->Enabled(); });
    Frames(1);
    EXPECT_TRUE(fitterOnAfterUpdate) << "the job's first step is in the routine phase";
    EXPECT_FALSE(fitterOnWhileRendering) << "disabled until the end of the frame";
    EXPECT_TRUE(fitter->Enabled());
    EXPECT_FLOAT_EQ(ContentHeight(), 2000) << "measured afresh";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(PrivacyScreenTest, ShownTwiceInOneFrameTwoRefreshesEndInTheSameState) {
    StartAtMenu();
    windows->ShowPolicyScreen({});
    // Asks for a second refresh before the first has run. Since each switches the fitter off for a
    // while, the danger is that the pair leaves it disabled or the content unmeasured.
    realPrivacy->ShowThis(false);
    scroll->SetVerticalNormalizedPosition(0.5f);
    Frames(1);
    EXPECT_TRUE(fitter->Enabled());
    EXPECT_FLOAT_EQ(ContentHeight(), 1000);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(PrivacyScreenTest, ShownAgainAfterCloseTheTextStartsAtTheTop) {
    StartAtMenu();
    windows->ShowPolicyScreen({});
    Frames(1);
    // Leaves the text halfway down, so the final position of 1 must come from the second showing
    // and not from a value left untouched.
    scroll->SetVerticalNormalizedPosition(0.5f);
    Click(*privacyView->CloseButton());
    // Close goes back through a queued step, so a frame must pass before the screen counts as
    // hidden. The ASSERT stops the test if it did not close, as the second showing would then
    // prove nothing.
    Frames(1);
    ASSERT_FALSE(Shown(*realPrivacy));
    windows->ShowPolicyScreen({});
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

class PrivacyOpeners : public PrivacyScreenTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Opens the screen named by the parameter from the menu, then the privacy screen on top.
    BaseScreenController& OpenFrom() {
        BaseScreenController* opener = menu;
        if (GetParam() == "help") {
            windows->ShowInstructionScreen();
            opener = help;
        } else if (GetParam() == "install") {
            windows->ShowInstallModScreen(0);
            opener = install;
        } else {
            // The "menu" parameter takes this branch. No screen has to be opened for it, because
            // StartAtMenu has already shown the menu.
            opener = view->menuScreenController;
        }
        windows->ShowPolicyScreen({});
        // Opening the screens must not count towards the single click that the tests expect from
        // Accept or Close.
        audio.ClearHistory();
        return *opener;
    }
};

TEST_P(PrivacyOpeners, AcceptAlwaysLeadsToTheMainMenu) {
    StartAtMenu();
    BaseScreenController& opener = OpenFrom();
    Click(*privacyView->AcceptButton());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_FALSE(Shown(*realPrivacy));
    EXPECT_TRUE(Shown(*view->menuScreenController));
    // When the menu itself was the opener it has to be visible, so only the help and install
    // screens are expected to be hidden.
    if (&opener != view->menuScreenController) {
        EXPECT_FALSE(Shown(opener));
    }
}

TEST_P(PrivacyOpeners, CloseReturnsToTheOpenerAtTheEndOfTheNextFrame) {
    StartAtMenu();
    BaseScreenController& opener = OpenFrom();
    Click(*privacyView->CloseButton());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(Shown(*realPrivacy)) << "the ads manager answered at once; GoBack is queued";
    Frames(1);
    EXPECT_FALSE(Shown(*realPrivacy));
    EXPECT_TRUE(Shown(opener));
}

INSTANTIATE_TEST_SUITE_P(Openers, PrivacyOpeners, ::testing::Values("menu", "help", "install"),
                         [](const ::testing::TestParamInfo<std::string>& testCase) {
                             return Engine::Testing::ParamName(testCase.param);
                         });

TEST_F(PrivacyScreenTest, AcceptIsAttachedOnlyWhileTheScreenIsShown) {
    StartAtMenu();
    EXPECT_EQ(privacyView->AcceptButton()->OnClick().RuntimeCount(), 0u);
    windows->ShowPolicyScreen({});
    EXPECT_EQ(privacyView->AcceptButton()->OnClick().RuntimeCount(), 1u);
    // Leaves by showing another screen and not by Accept, so the handler has to come off whenever
    // the page is hidden.
    windows->ShowMainScreen();
    EXPECT_EQ(privacyView->AcceptButton()->OnClick().RuntimeCount(), 0u);
}

}  // namespace
}  // namespace Larkspur::UI::PrivacyScreen
