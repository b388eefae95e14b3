/*
 * Drives the real main menu controller and its view in a test scene and checks what each button
 * and the sound switch do. The fixture wires the controls into the view before the scene starts; a
 * test then starts the scene, clicks a control and reads the result from page visibility, click
 * sounds, recorded SDK calls and handler counts. Where opening a screen is deferred, as after an
 * ad, frames are stepped to pin down when it happens. Parameterized suites cover the buttons that
 * open a screen and the random draw that decides whether an ad is requested.
 */
#include "app/ui/screens/mainmenu/main_menu_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/screens/mainmenu/main_menu_view.h"
#include "engine/ui/toggle.h"
#include "tests/support/param_names.h"
#include "tests/support/screen_fixture.h"

namespace Larkspur::UI::MainMenu {
namespace {

class MainMenuTest : public Testing::ScreenFixture {
protected:
    // The controls are built by hand as named children of the menu object. The names matter,
    // because ButtonNamed later finds a button through its child name.
    MainMenuTest() {
        realMenu = &Screen<MainMenuController, MainMenuView>(Canvas(), "RealMenu");
        menuView = realMenu->Object().GetComponent<MainMenuView>();
        Engine::SceneObject& object = realMenu->Object();
        menuView->modsButton = &AddButton(object, "Mods");
        menuView->instructionsButton = &AddButton(object, "Instructions");
        menuView->privacyButton = &AddButton(object, "Privacy");
        menuView->settingsButton = &AddButton(object, "Settings");
        menuView->soundButton = &object.CreateChild("Sound").AddComponent<Engine::Toggle>();
        // Points the shared view at this controller before the scene starts, so that
        // ShowMainScreen brings up the page under test.
        view->menuScreenController = realMenu;
    }

    // The scene started (sound on, as a first launch leaves it) and the menu up, as the
    // loading screen leaves it.
    void StartAtMenu(bool withAds) {
        Start();
        if (withAds) {
            InitializeAds();
        }
        windows->ShowMainScreen();
        // Both histories are emptied last, so the click and SDK counts of a test start from zero
        // with the menu already up.
        audio.ClearHistory();
        sdk.ClearCalls();
    }

    MainMenuController* realMenu = nullptr;
    MainMenuView* menuView = nullptr;
};

TEST_F(MainMenuTest, StartSetsTheSoundSwitchToTheSoundFlagWithoutAClick) {
    runtime.StartScene();
    EXPECT_FALSE(menuView->SoundButton()->IsOn());
    Frames(1);  // AppCore's start turns sound on; the menu's start follows
    EXPECT_TRUE(SoundsManager::IsSoundOn());
    EXPECT_TRUE(menuView->SoundButton()->IsOn());
    EXPECT_EQ(Clicks(), 0u);
}

TEST_F(MainMenuTest, SwitchingSoundOffIsSilentAndOnClicksAndNothingIsStored) {
    StartAtMenu(false);
    Click(*menuView->SoundButton());
    EXPECT_FALSE(SoundsManager::IsSoundOn());
    // The click count is cumulative: the press that turns sound off adds nothing and the next one
    // adds 1, so the total after both is 1.
    EXPECT_EQ(Clicks(), 0u);
    Click(*menuView->SoundButton());
    EXPECT_TRUE(SoundsManager::IsSoundOn());
    EXPECT_EQ(Clicks(), 1u);
    // The fallback of -1 makes a missing key fail the check instead of passing for a level of 1.
    EXPECT_FLOAT_EQ(preferences.GetFloat("soundLv", -1), 1.0f) << "the level is untouched";
}

struct OpenCase {
    std::string button;
    std::string opens;
};

class MainMenuOpens : public MainMenuTest, public ::testing::WithParamInterface<OpenCase> {
protected:
    Engine::Button& ButtonNamed(const std::string& name) {
        return *realMenu->Object().FindChild(name)->GetComponent<Engine::Button>();
    }
    BaseScreenController& ScreenNamed(const std::string& name) {
        if (name == "help") {
            return *help;
        }
        if (name == "privacy") {
            return *privacy;
        }
        // Names other than help and privacy end up here, so an OpenCase for a further screen needs
        // its own branch above.
        return *language;
    }
};

TEST_P(MainMenuOpens, AButtonClicksThenShowsItsScreenInPlaceOfTheMenu) {
    StartAtMenu(false);
    Click(ButtonNamed(GetParam().button));
    EXPECT_EQ(Clicks(), 1u);
    BaseScreenController& opened = ScreenNamed(GetParam().opens);
    EXPECT_TRUE(Shown(opened));
    EXPECT_FALSE(Shown(*realMenu));
    EXPECT_EQ(opened.GetPage()->HidePage(), realMenu->GetPage()) << "back returns to the menu";
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainMenuOpens,
                         ::testing::Values(OpenCase{"Instructions", "help"},
                                           OpenCase{"Privacy", "privacy"},
                                           OpenCase{"Settings", "language"}),
                         [](const ::testing::TestParamInfo<OpenCase>& testCase) {
                             return Engine::Testing::ParamName(testCase.param.button);
                         });

TEST_F(MainMenuTest, PrivacyPassesNoCloseCallbackAndSettingsUpdatesThePopup) {
    StartAtMenu(false);
    Click(*menuView->PrivacyButton());
    EXPECT_FALSE(windows->HasPolicyScreenCallback());
    // The privacy page has replaced the menu, and a hidden menu has no handlers attached, so the
    // menu must be shown again before Settings can respond.
    windows->ShowMainScreen();
    Click(*menuView->SettingsButton());
    // The whole list is compared, so opening the privacy screen must have recorded nothing and
    // Settings exactly one call.
    EXPECT_EQ(screenCalls.calls, (std::vector<std::string>{"UpdatePopup"}));
}

struct ChanceCase {
    float chance;
    float draw;
    bool asksForAnAd;
};

class MainMenuChance : public MainMenuTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(MainMenuChance, TheModsButtonAsksForAnInterstitialWhenTheDrawIsAtMostTheChance) {
    menuView->interstitialChance = GetParam().chance;
    StartAtMenu(true);
    // Queued after the start, just ahead of the press that consumes it. With a chance of 0.5, a
    // draw of 0.5 asks for an ad and 0.50001 does not.
    runtime.GetRandom().Queue({GetParam().draw});
    Click(*menuView->ModsButton());
    EXPECT_EQ(Clicks(), 1u);
    if (!GetParam().asksForAnAd) {
        EXPECT_EQ(sdk.Count("show interstitial"), 0);
        EXPECT_TRUE(Shown(*mods)) << "opened at once, in the frame of the press";
        return;
    }
    EXPECT_EQ(sdk.Count("show interstitial"), 1) << "the first request after start passes";
    // Passing time alone must not open the list. It takes the hidden event from the SDK, and then
    // one more frame.
    Frames(3);
    EXPECT_FALSE(Shown(*mods)) << "the ad is still up";
    sdk.RaiseHidden(Engine::AdFormat::Interstitial, "inter-unit");
    EXPECT_FALSE(Shown(*mods)) << "never from the ad callback itself";
    Frames(1);
    EXPECT_TRUE(Shown(*mods));
    EXPECT_FALSE(Shown(*realMenu));
}

INSTANTIATE_TEST_SUITE_P(Draws, MainMenuChance,
                         ::testing::Values(ChanceCase{0.5f, 0.5f, true},
                                           ChanceCase{0.5f, 0.50001f, false},
                                           ChanceCase{1.0f, 1.0f, true},
                                           ChanceCase{0.0f, 0.0f, true},
                                           ChanceCase{0.0f, 0.0001f, false}),
                         [](const ::testing::TestParamInfo<ChanceCase>& testCase) {
                             // Chance and draw both go into the name because test names in a suite
                             // must be unique, and the chances 0.5 and 0 each occur twice.
                             return "Chance" + Engine::Testing::ParamName(testCase.param.chance) +
                                    "_Draw" + Engine::Testing::ParamName(testCase.param.draw);
                         });

TEST_F(MainMenuTest, WhenNoAdIsDueTheModListOpensInTheDispatchersNextFrame) {
    // With a chance of 1, a draw up to 1 takes the ad path, so none is queued here. That path
    // opens the list a frame later, while a lost draw opens it within the press.
    menuView->interstitialChance = 1.0f;
    StartAtMenu(false);  // the SDK is not initialized: the ads manager calls back at once
    Click(*menuView->ModsButton());
    EXPECT_FALSE(Shown(*mods));
    Frames(1);
    EXPECT_TRUE(Shown(*mods));
}

TEST_F(MainMenuTest, ItsHandlersAreAttachedExactlyWhileTheMenuIsShown) {
    Start();
    EXPECT_EQ(menuView->ModsButton()->OnClick().RuntimeCount(), 0u) << "the page hid itself";
    EXPECT_EQ(menuView->SoundButton()->OnValueChanged().RuntimeCount(), 0u);
    windows->ShowMainScreen();
    for (Engine::Button* button : {menuView->ModsButton(), menuView->InstructionsButton(),
                                   menuView->PrivacyButton(), menuView->SettingsButton()}) {
        // Exactly 1 also rules out a handler left over from the scene start and then attached
        // again by this showing.
        EXPECT_EQ(button->OnClick().RuntimeCount(), 1u) << button->Object().Name();
    }
    EXPECT_EQ(menuView->SoundButton()->OnValueChanged().RuntimeCount(), 1u);
    windows->ShowModsScreen();
    EXPECT_EQ(menuView->ModsButton()->OnClick().RuntimeCount(), 0u);
    EXPECT_EQ(menuView->SoundButton()->OnValueChanged().RuntimeCount(), 0u);
}

}  // namespace
}  // namespace Larkspur::UI::MainMenu
