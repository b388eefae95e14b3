/*
 * Drives the manager that shows and hides the app's screens, and checks what is visible, which
 * page counts as active and what the record of shown pages holds. Showing a description replaces
 * the menu and adds to the record, while the saving popup and the universal message lie on top and
 * leave it alone. Some ways back first pass an ad step: they wait for the dispatcher's next frame,
 * or until an open interstitial has closed, so those tests look at the state before and after
 * running frames. Tests that need ads call InitializeAds after Start and before ShowMainScreen.
 */
#include "app/ui/windows_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app_scene_fixture.h"
#include "tests/support/param_names.h"

namespace Larkspur {
namespace {

class WindowsManagerTest : public Testing::AppSceneFixture {
protected:
    // Main menu up, as the loading screen leaves it.
    void StartAtMainMenu() {
        Start();
        windows->ShowMainScreen();
    }
    [[nodiscard]] int SdkCount(const std::string& call) const { return sdk.Count(call); }
    // The banner requests, in order, without frames.
};

// Active and shown are separate states: after two more frames the menu's page is hidden, yet
// ActiveNow still returns it. No test step shows a screen here, so the single record entry comes
// from the scene's own start.
TEST_F(WindowsManagerTest, TheMainMenuPageIsActiveNowFromTheFirstFrameWithoutBeingShown) {
    runtime.StartScene();
    Frames(1);
    EXPECT_EQ(UI::UIPageController::ActiveNow(), PageOf(*menu));
    ASSERT_EQ(Record().Showed().size(), 1u);
    Frames(2);
    EXPECT_FALSE(Shown(*menu)) << "its page hid itself like every other";
    EXPECT_EQ(UI::UIPageController::ActiveNow(), PageOf(*menu));
}

TEST_F(WindowsManagerTest, FindsThePrivacyTextsScrollViewAndScrollsItToTheTopOnShow) {
    StartAtMainMenu();
    // Moves the text to the bottom first, so that the 1.0 (top) read below must come from showing
    // the screen.
    policyScroll->SetVerticalNormalizedPosition(0.0f);
    windows->ShowPolicyScreen({});
    EXPECT_FLOAT_EQ(policyScroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(Shown(*privacy));
    EXPECT_FALSE(Shown(*menu));
}

class DescriptionIds : public WindowsManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(DescriptionIds, ShowsTheScreenOfAKnownIdAndLogsAnUnknownOne) {
    StartAtMainMenu();
    const int id = GetParam();
    // Valid ids run from 0 to DescriptionScreenCount - 1. A known id hides the menu and adds one
    // record entry; an unknown one leaves the menu up and the record as it was, and logs the id.
    const bool known = id >= 0 && id < DescriptionScreenCount;
    const std::size_t recordBefore = Record().Showed().size();
    windows->ShowAppDescriptionScreen(id);
    // An unknown id equals no i, so the loop then expects all descriptions to be hidden.
    for (int i = 0; i < DescriptionScreenCount; ++i) {
        EXPECT_EQ(Shown(Description(i)), i == id) << i;
    }
    EXPECT_EQ(Shown(*menu), !known);
    EXPECT_EQ(capture.Contains(Engine::LogLevel::Error,
                               "Unknown description screen ID -> " + std::to_string(id)),
              !known);
    // Description(id) is evaluated for a known id only, so -1 or 100 is not used to look up a
    // screen.
    EXPECT_EQ(windows->LastAppDescrScreen(), known ? &Description(id) : nullptr);
    EXPECT_EQ(Record().Showed().size(), recordBefore + (known ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Ids, DescriptionIds, ::testing::Values(-1, 0, 2, 3, 100),
                         [](const ::testing::TestParamInfo<int>& testCase) {
                             return "Id" + Engine::Testing::ParamName(testCase.param);
                         });

TEST_F(WindowsManagerTest, InstallReplacesTheDescriptionPageWhichBecomesItsBackTarget) {
    StartAtMainMenu();
    windows->ShowAppDescriptionScreen(2);
    windows->ShowInstallModScreen(2);
    // The order counts: the install screen gets its id before it is shown.
    EXPECT_EQ(screenCalls.calls, (std::vector<std::string>{"Initialize 2", "install ShowThis"}));
    EXPECT_FALSE(Shown(Description(2)));
    EXPECT_TRUE(Shown(*install));
    // HidePage is the page that GoBack brings back, here the description that the install screen
    // replaced.
    EXPECT_EQ(PageOf(*install)->HidePage(), PageOf(Description(2)));
    install->GoBack();
    EXPECT_TRUE(Shown(Description(2)));
    EXPECT_FALSE(Shown(*install));
}

TEST_F(WindowsManagerTest, TheSavingPopupGoesOverTheInstallScreenLeavingTheRecord) {
    StartAtMainMenu();
    windows->ShowInstallModScreen(0);
    // Plain auto makes a copy, so the comparison below is with the record as it was before the
    // popup.
    const auto before = Record().Showed();
    windows->ShowSavingPopup();
    EXPECT_TRUE(Shown(*saving));
    EXPECT_TRUE(Shown(*install));
    EXPECT_EQ(Record().Showed(), before);
    EXPECT_EQ(UI::UIPageController::ActiveNow(), PageOf(*install));
}

TEST_F(WindowsManagerTest, TheUniversalMessageShowsTheLocalizedTextOverTheCurrentScreen) {
    StartAtMainMenu();
    preferences.SetString("locale", "ru");
    localization.SetSelectedLocale(localization.GetLocale("ru"));
    const auto before = Record().Showed();
    // The argument is a key, not the text to show: the message receives the translation for the
    // selected locale.
    windows->ShowUniversalMessage("msg_not_installed");
    EXPECT_EQ(message->message, "Нет игры");
    EXPECT_TRUE(Shown(*message));
    EXPECT_TRUE(Shown(*menu));
    EXPECT_EQ(Record().Showed(), before);
    windows->HideUniversalMessage();
    EXPECT_FALSE(Shown(*message));
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(WindowsManagerTest, AKeyTheTableLacksShowsWhatTheLocalizationReturns) {
    StartAtMainMenu();
    windows->ShowUniversalMessage("no_such_key");
    // The expected text is asked of the localization itself, so the test does not fix what a
    // missing key turns into.
    EXPECT_EQ(message->message, localization.GetLocalizedString("Translations", "no_such_key"));
    EXPECT_TRUE(Shown(*message));
}

TEST_F(WindowsManagerTest, HideInstructionScreenWithoutAdsGoesBackInTheSameFrame) {
    StartAtMainMenu();
    windows->ShowInstructionScreen();
    // With false the ad step is left out, so the checks need no frame in between.
    windows->HideInstructionScreen(false);
    EXPECT_FALSE(Shown(*help));
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(WindowsManagerTest, WithoutAnAdDueTheWayBackRunsInTheDispatchersNextFrame) {
    StartAtMainMenu();  // the SDK is not initialized: no ad is due
    windows->ShowInstructionScreen();
    windows->HideInstructionScreen(true);
    // Still up although no ad is shown: the way back has been queued and runs with the next frame.
    EXPECT_TRUE(Shown(*help));
    Frames(1);
    EXPECT_FALSE(Shown(*help));
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(WindowsManagerTest, AnInterstitialHoldsTheWayBackUntilItCloses) {
    Start();
    InitializeAds();
    windows->ShowMainScreen();
    windows->ShowInstructionScreen();
    windows->HideInstructionScreen(true);
    // The ad is requested within HideInstructionScreen itself, before a frame has run.
    EXPECT_EQ(SdkCount("show interstitial"), 1);
    Frames(5);
    EXPECT_TRUE(Shown(*help)) << "nothing moves while the ad is up";
    sdk.RaiseHidden(Engine::AdFormat::Interstitial, "inter-unit");
    EXPECT_TRUE(Shown(*help)) << "the ad callback only queues the step";
    Frames(1);
    EXPECT_FALSE(Shown(*help));
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(WindowsManagerTest, HidePolicyScreenWithCallbackRunsItOnceAndClearsIt) {
    StartAtMainMenu();
    int runs = 0;
    windows->ShowPolicyScreen([&runs] { ++runs; });
    windows->HidePolicyScreen(true);
    // Still 0 here and 1 after the frame: the callback runs with the queued step, not inside
    // HidePolicyScreen.
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(windows->HasPolicyScreenCallback());
    EXPECT_FALSE(Shown(*privacy));
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(WindowsManagerTest, HidePolicyScreenWithoutCallbackLeavesItStored) {
    StartAtMainMenu();
    int runs = 0;
    windows->ShowPolicyScreen([&runs] { ++runs; });
    windows->HidePolicyScreen(false);
    // Two frames give a queued step time to run, so a count of 0 means that the callback was not
    // scheduled.
    Frames(2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(windows->HasPolicyScreenCallback());
    EXPECT_FALSE(Shown(*privacy));
}

TEST_F(WindowsManagerTest, HideVersionsPopupGoesBackToTheDescriptionAfterTheAdStep) {
    StartAtMainMenu();
    windows->ShowAppDescriptionScreen(1);
    windows->ShowVersionsPopup(1);
    EXPECT_EQ(screenCalls.calls, std::vector<std::string>{"versions Show 1"});
    EXPECT_TRUE(Shown(*versions));
    // Unlike the saving popup, this one takes the place of the screen below it.
    EXPECT_FALSE(Shown(Description(1)));
    windows->HideVersionsPopup();
    EXPECT_TRUE(Shown(*versions));
    Frames(1);
    EXPECT_FALSE(Shown(*versions));
    EXPECT_TRUE(Shown(Description(1)));
}

TEST_F(WindowsManagerTest, TheWatchAdPopupKeepsItsCallbacksAndGoesBack) {
    StartAtMainMenu();
    windows->ShowAppDescriptionScreen(0);
    bool shown = false;
    windows->ShowWatchAdPopup([&shown] { shown = true; }, {});
    EXPECT_TRUE(Shown(*watchAd));
    // Asserted and not just expected, because the callback is called below and must not be empty.
    ASSERT_TRUE(watchAd->shownCallback);
    EXPECT_FALSE(watchAd->closedCallback);
    watchAd->shownCallback();
    EXPECT_TRUE(shown);
    // The checks follow without a frame: this popup goes back at once and does not wait for the
    // dispatcher.
    windows->HideWatchAdPopup();
    EXPECT_FALSE(Shown(*watchAd));
    EXPECT_TRUE(Shown(Description(0)));
}

TEST_F(WindowsManagerTest, TheSettingsPopupEndsWithTheBannerItAsksFor) {
    Start();
    InitializeAds();
    windows->ShowMainScreen();
    // Forgets the requests made while the main screen came up, so that the pair below belongs to
    // the settings popup.
    sdk.ClearCalls();
    windows->ShowSettingsPopup();
    EXPECT_EQ(BannerCalls(), (std::vector<std::string>{"hide", "show"}));
    EXPECT_EQ(screenCalls.calls, std::vector<std::string>{"UpdatePopup"});
    EXPECT_TRUE(Shown(*language));
}

// Afterwards neither the popup nor the menu is visible, so a caller that wants a screen there has
// to show one itself.
TEST_F(WindowsManagerTest, HideSettingsPopupDoesNotBringBackTheScreenItCovered) {
    Start();
    InitializeAds();
    windows->ShowMainScreen();
    windows->ShowSettingsPopup();
    windows->HideSettingsPopup();
    EXPECT_EQ(LastBanner(), "show");
    EXPECT_FALSE(Shown(*language));
    EXPECT_FALSE(Shown(*menu));
}

// Both calls change the record and not the visibility. With the menu and then the description at
// its end, the hide drops the last entry: ActiveNow falls back to the menu while the description
// stays on screen. The active page and the visible one can thus differ.
TEST_F(WindowsManagerTest, HidingTheDescriptionOrThePreviousOnlyDropsARecordEntry) {
    StartAtMainMenu();
    windows->ShowAppDescriptionScreen(0);
    const std::size_t size = Record().Showed().size();
    windows->HideAppDescriptionScreen();
    EXPECT_EQ(Record().Showed().size(), size - 1);
    EXPECT_TRUE(Shown(Description(0))) << "no page is deactivated";
    EXPECT_EQ(UI::UIPageController::ActiveNow(), PageOf(*menu));
    windows->ShowModsScreen();
    windows->HidePrevious();
    EXPECT_TRUE(Shown(*mods));
    EXPECT_EQ(UI::UIPageController::ActiveNow(), Record().Showed().back());
}

TEST_F(WindowsManagerTest, ShowAndHideByNameDriveTheirScreens) {
    StartAtMainMenu();
    windows->ShowModsScreen();
    EXPECT_TRUE(Shown(*mods));
    EXPECT_FALSE(Shown(*menu));
    windows->HideModsScreen();
    EXPECT_FALSE(Shown(*mods));
    windows->ShowInstallModResultScreen();
    EXPECT_TRUE(Shown(*result));
    windows->HideInstallModResultScreen();
    EXPECT_FALSE(Shown(*result));
    // The menu was hidden when the mods screen came up, so it is shown again before its own hide
    // is tested.
    windows->ShowMainScreen();
    EXPECT_TRUE(Shown(*menu));
    windows->HideMainScreen();
    EXPECT_FALSE(Shown(*menu));
}

}  // namespace
}  // namespace Larkspur
