/*
 * Exercises what screens share: subscribing while shown, asking for the banner, hiding, and going
 * back through the close button. The fixture adds one closable screen to the canvas before
 * Start(), and the tests then step frames by hand, because the work is spread over them. A press
 * queued as input is handled in the next frame; the way back runs at the end of the frame after
 * that, or later if an interstitial has to close first. The record of shown pages and the SDK's
 * recorded calls reveal what happened.
 */
#include "app/ui/base_screen_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/base_screen.h"
#include "engine/ui/button.h"
#include "tests/support/app_scene_fixture.h"

namespace Larkspur::UI {
namespace {

// A controller that writes down when it subscribes and unsubscribes.
class CountingController final : public BaseScreenControllerWithClose {
public:
    // The scene's load counts too: after Start() both counters are already 1, so the next show and
    // hide bring them to 2.
    int subscribed = 0;
    int unsubscribed = 0;

protected:
    // Neither override calls a base version, yet the tests expect this screen's close button to
    // work, so that listener does not depend on Subscribe.
    void Subscribe() override { ++subscribed; }
    void Unsubscribe() override { ++unsubscribed; }
};

class BaseScreenTest : public Testing::AppSceneFixture {
protected:
    BaseScreenTest() {
        Engine::SceneObject& canvas = *Root().FindChild("Canvas");
        closable = &Screen<CountingController, BaseScreenViewWithClose>(canvas, "Closable");
        closeButton = &closable->Object().CreateChild("Close").AddComponent<Engine::Button>();
        closable->GetComponent<BaseScreenViewWithClose>()->closeButton = closeButton;
    }

    void StartWithAdsAtMainMenu() {
        Start();
        InitializeAds();
        windows->ShowMainScreen();
    }
    void ClickInNextFrame(Engine::Button& button) {
        // The press runs inside Frames(1), as part of the frame's input, and the reference
        // captured here is still valid then.
        runtime.GetInput().QueueAction([&button] { button.Press(); });
        Frames(1);
    }

    CountingController* closable = nullptr;
    Engine::Button* closeButton = nullptr;
};

TEST_F(BaseScreenTest, AControllerIsSubscribedExactlyWhileItsPageIsShown) {
    Start();
    EXPECT_EQ(closable->subscribed, 1) << "active at load";
    EXPECT_EQ(closable->unsubscribed, 1) << "its page hid itself";
    closable->ShowThis(false);
    EXPECT_EQ(closable->subscribed, 2);
    closable->HideThis({});
    EXPECT_EQ(closable->unsubscribed, 2);
}

TEST_F(BaseScreenTest, AScreenWithoutBannerHidesItWhenShownAndWhenReturnedTo) {
    StartWithAdsAtMainMenu();
    // Just the menu gives up the banner, so the last banner call tells which of the two screens
    // made it.
    menu->View()->SetWithBanner(false);
    windows->ShowModsScreen();  // mods asks for the banner
    EXPECT_EQ(LastBanner(), "show");
    mods->GoBack();  // mods checks for itself, then the menu page comes back and checks again
    EXPECT_EQ(LastBanner(), "hide");
    windows->ShowModsScreen();
    EXPECT_EQ(LastBanner(), "show");
    // The menu is shown outright this time rather than returned to, the other route to the same
    // check.
    menu->ShowThis(false);
    EXPECT_EQ(LastBanner(), "hide");
}

TEST_F(BaseScreenTest, ShowDirectlyLeavesTheBannerAndTheRecordAlone) {
    StartWithAdsAtMainMenu();
    sdk.ClearCalls();
    // Plain auto takes a copy, so the later record is compared with its earlier state and not with
    // itself.
    const auto before = Record().Showed();
    mods->ShowDirectly();
    EXPECT_TRUE(Shown(*mods));
    EXPECT_TRUE(Shown(*menu));
    EXPECT_TRUE(BannerCalls().empty());
    EXPECT_EQ(Record().Showed(), before);
}

TEST_F(BaseScreenTest, HideThisWithACallbackOnlyRunsTheCallback) {
    Start();
    windows->ShowMainScreen();
    int runs = 0;
    // A non-empty callback replaces the hiding, so the menu stays up; the empty one passed further
    // down hides it.
    menu->HideThis([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Shown(*menu));
    menu->HideThis({});
    EXPECT_FALSE(Shown(*menu));
}

TEST_F(BaseScreenTest, TheCloseButtonClicksAtOnceAndGoesBackAtTheEndOfTheNextFrame) {
    Start();
    sounds->SetSoundLevel(1.0f);
    windows->ShowMainScreen();
    closable->ShowThis(false);
    ClickInNextFrame(*closeButton);
    EXPECT_EQ(audio.History().size(), 1u) << "the click plays in the frame of the press";
    EXPECT_TRUE(Shown(*closable)) << "GoBackJob waits for the dispatcher's next frame";
    bool upDuringUpdate = false;
    // Samples the screen between Update and the end of the frame; a check after Frames(1) would
    // find it already hidden.
    runtime.AddHook(Engine::FrameHook::AfterUpdate,
                    [&] { upDuringUpdate = closable->Object().ActiveInHierarchy(); });
    Frames(1);
    EXPECT_TRUE(upDuringUpdate) << "the routine waits for the end of that frame";
    EXPECT_FALSE(Shown(*closable));
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(BaseScreenTest, TheCloseButtonWaitsForTheInterstitialToClose) {
    StartWithAdsAtMainMenu();
    closable->ShowThis(false);
    ClickInNextFrame(*closeButton);
    EXPECT_EQ(sdk.Count("show interstitial"), 1);
    // Without an ad one frame is enough, as in the test above; three pass here to show that the
    // wait is for the ad's closing and not for time.
    Frames(3);
    EXPECT_TRUE(Shown(*closable));
    sdk.RaiseHidden(Engine::AdFormat::Interstitial, "inter-unit");
    Frames(1);
    EXPECT_FALSE(Shown(*closable));
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(BaseScreenTest, TwoPressesBeforeTheFirstGoBackGoBackTwice) {
    Start();
    windows->ShowMainScreen();
    closable->ShowThis(false);
    runtime.GetInput().QueueAction([this] {
        closeButton->Press();
        closeButton->Press();
    });
    Frames(1);
    // Taken after the frame of the presses and before the frame of the go-backs. Both are run,
    // even though the first already left the screen: two presses, two more entries.
    const std::size_t before = Record().Showed().size();
    Frames(1);
    EXPECT_TRUE(Shown(*menu));
    EXPECT_EQ(Record().Showed().size(), before + 2) << "the menu page is appended once per run";
}

TEST_F(BaseScreenTest, DisablingClearsTheCloseButtonsRuntimeListenersButNotAuthoredOnes) {
    Start();
    closable->ShowThis(false);
    int others = 0;
    int authored = 0;
    closeButton->OnClick().AddListener([&others] { ++others; });
    closeButton->OnClick().AddAuthoredListener([&authored] { ++authored; });
    closable->HideThis({});
    // Listeners added by other code are dropped along with the screen's own, so nothing outside
    // can rely on one surviving a hide. Count() then has just the authored one: 0 + 1 = 1.
    EXPECT_EQ(closeButton->OnClick().RuntimeCount(), 0u);
    EXPECT_EQ(closeButton->OnClick().Count(), 1u);
}

TEST_F(BaseScreenTest, BaseScreensCloseButtonPlaysTheClick) {
    Engine::SceneObject& object = Root().CreateChild("Standalone");
    auto& button = object.AddComponent<Engine::Button>();
    auto& screen = object.AddComponent<BaseScreen>();
    // This button is set on the screen component itself, not on a view, and before Start() so that
    // it is there when the scene loads.
    screen.closeButton = &button;
    Start();
    sounds->SetSoundLevel(1.0f);
    ClickInNextFrame(button);
    EXPECT_EQ(audio.History().size(), 1u);
}

}  // namespace
}  // namespace Larkspur::UI
