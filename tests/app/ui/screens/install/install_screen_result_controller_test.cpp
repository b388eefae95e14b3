/*
 * Drives the result screen of an install inside a started scene and checks its three buttons: the
 * way back to the menu, showing the saved file in its folder, and the review request. The windows
 * object moves between pages, clicks go to the view's buttons, and fakes for the ad SDK, the file
 * manager and the review service record what reaches them. Ad closings and review answers arrive
 * through the dispatcher, so those tests run frames between a click and the check of its effect.
 * The file manager is asked within the click itself, so its checks need no frame.
 */
#include "app/ui/screens/install/install_screen_result_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/screen_scene.h"

namespace Larkspur::UI::InstallScreen {
namespace {

class InstallResultTest : public Larkspur::Testing::ScreenScene {
protected:
    // Menu -> description 0 -> install -> result, with the loading screen's menu show.
    void ReachTheResultScreen() {
        // Needs a running scene, so each test calls StartScene or StartSceneWithAds before this.
        windows->ShowMainScreen();
        windows->ShowAppDescriptionScreen(0);
        windows->ShowInstallModScreen(0);
        windows->ShowInstallModResultScreen();
        Frames(2);
    }
};

TEST_F(InstallResultTest, BackToModsHidesBothInstallScreensThenShowsTheMenuAndTheBanner) {
    StartSceneWithAds();
    // A menu without the banner: its show hides the banner, so the banner that follows can
    // only be the job's last step.
    menu->View()->SetWithBanner(false);
    ReachTheResultScreen();
    // The ad is ready before the click, so going back has to wait for it. Clearing the log makes
    // the one show counted below the click's own.
    sdk.SetReady(Engine::AdFormat::Interstitial, true);
    sdk.ClearCalls();
    const int clicks = Clicks();

    Click(resultView->backToModsButton);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(sdk.Count("show interstitial"), 1);
    Frames(30);
    EXPECT_TRUE(Shown(*result)) << "nothing happens before the ads manager calls back";

    sdk.RaiseHidden(Engine::AdFormat::Interstitial, "inter");
    // Drops the ad's own calls, so the log holds only what the way back does in the next frame.
    sdk.ClearCalls();
    EXPECT_TRUE(Shown(*result));
    Frames(1);  // the dispatcher starts BackToModsJob, which does everything in its first step
    EXPECT_FALSE(Shown(*install));
    EXPECT_FALSE(Shown(*result));
    EXPECT_TRUE(Shown(*menu));
    EXPECT_EQ(ActivePage(), menu->GetPage());
    // Recorded calls start with the number of the frame they were made in. Reading it after the
    // single step shows that both banner calls fall into that frame, and comparing whole vectors
    // fixes their order.
    const std::string frame = std::to_string(Frame());
    EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{frame + " hide banner banner",
                                                     frame + " show banner banner"}))
        << "the menu's own banner check, then the banner as the last step";
}

TEST_F(InstallResultTest, BackToModsWithoutAnAdDueStillReturnsInTheNextFrame) {
    StartScene();
    ReachTheResultScreen();

    Click(resultView->backToModsButton);
    EXPECT_TRUE(Shown(*result));
    Frames(1);
    EXPECT_TRUE(Shown(*menu));
    EXPECT_FALSE(Shown(*result));
}

TEST_F(InstallResultTest, AfterAManualSaveShowInFolderAsksTheFileManagerForTheSavedFile) {
    StartScene();
    windows->ShowMainScreen();
    windows->ShowAppDescriptionScreen(0);
    windows->ShowInstallModScreen(0);
    windows->ShowSavingPopup();
    // Closing the saving popup with a path brings up the result screen by itself;
    // ShowInstallModResultScreen is not called on this route.
    windows->HideSavingPopup("/home/u/Herunterladen/snail (2).mcaddon");
    Frames(2);
    ASSERT_TRUE(Shown(*result));
    ASSERT_TRUE(resultView->showInFolderButton->Object().ActiveSelf());
    const int clicks = Clicks();

    Click(resultView->showInFolderButton);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(fileManager.shown,
              std::vector<std::string>{"/home/u/Herunterladen/snail (2).mcaddon"});
    // The text is built from the end of the path: the file name and the folder directly above it.
    // The list was not cleared, so a message caused by the click would show up as a second entry.
    EXPECT_EQ(message->messages, std::vector<std::string>{"snail (2).mcaddon in Herunterladen"})
        << "shown: no message beyond the save's own";
    EXPECT_TRUE(Shown(*result)) << "the page stays for the way back";
}

TEST_F(InstallResultTest, AFileThatCannotBeShownBringsUpTheMessageWithItsCause) {
    StartScene();
    ReachTheResultScreen();
    windows->HideSavingPopup("/home/u/Downloads/snail.mcaddon");
    Frames(1);
    const std::pair<Engine::ShowFileResult, const char*> cases[] = {
        {Engine::ShowFileResult::Missing, "Gone"},
        {Engine::ShowFileResult::NoFileManager, "No manager"},
        {Engine::ShowFileResult::Failed, "Not shown"},
    };
    for (const auto& [answer, text] : cases) {
        // The save leaves a message of its own and each round leaves another, so the list is
        // emptied before every click.
        message->messages.clear();
        fileManager.answer = answer;
        Click(resultView->showInFolderButton);
        EXPECT_EQ(message->messages, std::vector<std::string>{text});
    }
}

TEST_F(InstallResultTest, ShowInFolderIsOnlyThereForASaveWhoseFileIsKnown) {
    StartScene();
    ReachTheResultScreen();  // a hand-off to the game
    EXPECT_FALSE(resultView->showInFolderButton->Object().ActiveSelf());
    windows->HideSavingPopup("");  // a save the plug-in did not name
    Frames(1);
    EXPECT_FALSE(resultView->showInFolderButton->Object().ActiveSelf());
    windows->HideSavingPopup("/home/u/Downloads/snail.mcaddon");
    Frames(1);
    EXPECT_TRUE(resultView->showInFolderButton->Object().ActiveSelf());
    // Opening the result screen afresh turns the button off again: the path of an earlier save
    // does not carry over to a later install.
    windows->ShowInstallModResultScreen();
    Frames(1);
    EXPECT_FALSE(resultView->showInFolderButton->Object().ActiveSelf());
}

// Rate-us is the same on both install screens: click, then one review request.
struct RateUsCase {
    // Ends the test's name, so it must be unique and hold only characters GoogleTest accepts
    // there.
    const char* screen;
    bool onResult;
};

class RateUsTest : public InstallResultTest, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(RateUsTest, RateUsPlaysTheClickAndRunsOneReviewRequest) {
    StartScene();
    ReachTheResultScreen();
    // The helper ends on the result page, so the install case closes it and opens the install
    // screen again before its own button is clicked.
    if (!GetParam().onResult) {
        windows->HideInstallModResultScreen();
        windows->ShowInstallModScreen(0);
        Frames(1);
    }
    Engine::Button* rateUs =
        GetParam().onResult ? resultView->rateUsButton : installView->rateUsButton;
    const int clicks = Clicks();

    Click(rateUs);
    EXPECT_EQ(Clicks(), clicks + 1);
    // The manager is made within the click; only the launch has to wait for the frames below.
    EXPECT_EQ(review.managersMade, 1);
    Frames(2);  // information, then the launch, each through the dispatcher
    EXPECT_EQ(review.launches, 1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Log, "Review flow info -> ReviewInfo(t1)"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Log, "Review flow result -> VoidResult"));
}

INSTANTIATE_TEST_SUITE_P(Screens, RateUsTest,
                         ::testing::Values(RateUsCase{"result", true},
                                           RateUsCase{"install", false}),
                         [](const auto& param) { return std::string(param.param.screen); });

}  // namespace
}  // namespace Larkspur::UI::InstallScreen
