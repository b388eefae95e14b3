#include "app/ui/screens/description/app_description_screen_controller.h"

#include <gtest/gtest.h>

#include "tests/support/param_names.h"
#include "tests/support/screen_scene.h"

namespace Larkspur::UI::DescriptionScreen {
namespace {

class DescriptionScreenTest : public Larkspur::Testing::ScreenScene {
protected:
    AppDescriptionScreenView& View(int id) { return *descriptions[id]->CurrentView(); }
};

TEST_F(DescriptionScreenTest, EveryEnablingRefreshesTheFitterOneFrameLaterWithinThatFrame) {
    StartScene();
    Engine::ContentSizeFitter& fitter = *View(0).ContentSizeFitter();
    bool disabledInRoutinePhase = false;
    // After Update (phase 5) and before the end of the frame: the routine phase ran by then.
    const auto hook = runtime.AddHook(Engine::FrameHook::Render, [&] {
        disabledInRoutinePhase = disabledInRoutinePhase || !fitter.Enabled();
    });

    windows->ShowAppDescriptionScreen(0);  // enabled at the end of frame F
    EXPECT_TRUE(fitter.Enabled());
    Frames(1);  // F+1: disabled in the routine phase, enabled again at the end of the frame
    EXPECT_TRUE(disabledInRoutinePhase);
    EXPECT_TRUE(fitter.Enabled());
    runtime.RemoveHook(hook);
}

TEST_F(DescriptionScreenTest, ReopeningAScreenShowsItScrolledToTheTopLeft) {
    StartScene();
    Engine::ScrollRect& scroll = *View(1).ContentScroll();
    Engine::RectTransform& content = *scroll.Content();
    // Larger than the viewport both ways, and kept so by the fitter.
    View(1).ContentSizeFitter()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::Unconstrained);
    content.SetSizeDelta(Engine::Vector2{2000, 5000});
    windows->ShowAppDescriptionScreen(1);
    Frames(1);
    scroll.SetNormalizedPosition(Engine::Vector2{1, 0});
    ASSERT_FLOAT_EQ(scroll.NormalizedPosition().x, 1.0f);
    ASSERT_FLOAT_EQ(scroll.NormalizedPosition().y, 0.0f);
    descriptions[1]->GoBack();
    Frames(1);

    windows->ShowAppDescriptionScreen(1);

    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1.0f);
}

TEST_F(DescriptionScreenTest, InstallOpensTheWatchAdPopupAndYesLeadsToTheInstallScreenOfItsOwnMod) {
    StartScene();  // no ad SDK: the rewarded flow lets the step go ahead at once
    // The window manager is asked for screen 0, whose view is authored with mod 1: the
    // install screen takes the view's own mod.
    descriptions[0]->CurrentView()->modId = 1;
    windows->ShowAppDescriptionScreen(0);
    Frames(1);
    const int clicks = Clicks();

    Click(View(0).InstallButton());
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(Shown(*watchAd));
    EXPECT_FALSE(watchAd->closedCallback) << "the description screen passes no closed callback";

    Click(watchAdView->yesButton);  // frame G: the go-ahead is queued
    EXPECT_FALSE(Shown(*install));
    EXPECT_TRUE(Shown(*descriptions[0])) << "the popup went back to the description screen";
    Frames(1);  // G+1: the dispatcher shows the install screen
    EXPECT_TRUE(Shown(*install));
    EXPECT_FALSE(Shown(*descriptions[0]));
    EXPECT_EQ(install->ModId(), 1);
}

TEST_F(DescriptionScreenTest, DecliningTheWatchAdPopupLeavesTheDescriptionScreen) {
    StartScene();
    windows->ShowAppDescriptionScreen(1);
    Frames(1);
    Click(View(1).InstallButton());
    Click(watchAdView->noButton);
    Frames(5);
    EXPECT_TRUE(Shown(*descriptions[1]));
    EXPECT_FALSE(Shown(*watchAd));
    EXPECT_FALSE(Shown(*install));
}

TEST_F(DescriptionScreenTest, TheCloseButtonGoesBackBehindTheInterstitialAtTheEndOfTheNextFrame) {
    StartScene();
    windows->ShowMainScreen();
    windows->ShowAppDescriptionScreen(0);
    Frames(1);
    Click(View(0).CloseButton());
    EXPECT_TRUE(Shown(*descriptions[0]));
    Frames(1);
    EXPECT_FALSE(Shown(*descriptions[0]));
    EXPECT_TRUE(Shown(*menu));
}

// The versions popup.

struct VersionsCase {
    int modId;
    const char* text;
};

class VersionsTest : public DescriptionScreenTest,
                     public ::testing::WithParamInterface<VersionsCase> {};

TEST_P(VersionsTest, TheVersionsButtonShowsTheNoteOfTheNextKeyNumber) {
    StartScene();
    descriptions[0]->CurrentView()->modId = GetParam().modId;
    windows->ShowAppDescriptionScreen(0);
    Frames(1);

    Click(View(0).VersionsButton());

    EXPECT_TRUE(Shown(*versions));
    EXPECT_EQ(versionsView->versionsText->Text(), GetParam().text);
    EXPECT_EQ(ActivePage(), versions->GetPage());
}

INSTANTIATE_TEST_SUITE_P(Keys, VersionsTest,
                         ::testing::Values(VersionsCase{0, "Fits 1.20"},
                                           VersionsCase{1, "Fits 1.19"},
                                           // no entry: the localization returns the key
                                           VersionsCase{4, "versions_5"}),
                         [](const ::testing::TestParamInfo<VersionsCase>& testCase) {
                             return "Mod" + Engine::Testing::ParamName(testCase.param.modId);
                         });

TEST(VersionsKey, IsTheIdPlusOne) {
    EXPECT_EQ(VersionsPopupController::VersionsKey(0), "versions_1");
    EXPECT_EQ(VersionsPopupController::VersionsKey(4), "versions_5");
}

TEST_F(DescriptionScreenTest, TheVersionsPopupClosesBehindAnInterstitialBackToTheDescription) {
    StartSceneWithAds();
    windows->ShowAppDescriptionScreen(1);
    windows->ShowVersionsPopup(1);
    Frames(1);
    sdk.SetReady(Engine::AdFormat::Interstitial, true);
    const int clicks = Clicks();

    Click(versionsView->instructionBtn);
    EXPECT_EQ(Clicks(), clicks + 1);
    Frames(10);
    EXPECT_TRUE(Shown(*versions));
    sdk.RaiseHidden(Engine::AdFormat::Interstitial, "inter");
    Frames(1);
    EXPECT_FALSE(Shown(*versions));
    EXPECT_TRUE(Shown(*descriptions[1]));
    EXPECT_EQ(versionsView->versionsText->Text(), "Fits 1.19") << "the text stays";
}

}  // namespace
}  // namespace Larkspur::UI::DescriptionScreen
