/*
 * Checks the popup that offers an ad, from its two callbacks to the SDK events that follow a yes.
 * No runs the closed callback and goes back. Yes also closes first, and only then does the ad flow
 * decide whether the shown callback runs. The callbacks write entries into a list, so the tests
 * can check their order and number, and an outcome table covers each way the flow can end.
 */
#include "app/ui/screens/watchad/watch_ad_screen_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_scene.h"

namespace Larkspur::UI::WatchAdPopup {
namespace {

class WatchAdTest : public Larkspur::Testing::ScreenScene {
protected:
    // The popup over description screen 0, with callbacks that write down when they ran.
    void OpenPopup() {
        windows->ShowAppDescriptionScreen(0);
        // Each entry carries the frame number, so a test can tell a callback run inside the press
        // from one run a frame later.
        windows->ShowWatchAdPopup(
            [this] { events.push_back("shown@" + std::to_string(Frame())); },
            [this] { events.push_back("closed@" + std::to_string(Frame())); });
        Frames(1);
    }
    std::vector<std::string> events;
};

TEST_F(WatchAdTest, NoRunsTheClosedCallbackPlaysTheClickAndGoesBack) {
    StartScene();
    OpenPopup();
    // The difference is tested and not the total, so sounds played while the scene starts and the
    // popup opens do not matter.
    const int clicks = Clicks();
    Click(watchAdView->noButton);
    // The expected frame is read right after the press with no frame run in between, so the
    // callback must have run inside the click.
    EXPECT_EQ(events, std::vector<std::string>{"closed@" + std::to_string(Frame())});
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_FALSE(Shown(*watchAd));
    EXPECT_TRUE(Shown(*descriptions[0]));
    Frames(5);
    EXPECT_EQ(events.size(), 1u) << "no shown callback on no";
}

// What follows yes, by the rewarded flow's outcome.
enum class Flow { NotInitialized, NoneReady, Rewarded, ClosedEarly, DisplayFailed, Interstitial };

struct OutcomeCase {
    const char* name;
    Flow flow;
    bool shownRuns;
};

class WatchAdOutcomes : public WatchAdTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(WatchAdOutcomes, YesClosesFirstThenTheFlowDecidesTheShownCallback) {
    const OutcomeCase c = GetParam();
    if (c.flow == Flow::NotInitialized) {
        StartScene();
    } else {
        StartSceneWithAds();
    }
    // The chance test of the rewarded flow: 0 picks the rewarded ad, 1 the interstitial.
    runtime.GetRandom().Queue({c.flow == Flow::Interstitial ? 1.0f : 0.0f});
    // Only the format picked by the queued draw is made ready. NoneReady starts the ads as well
    // but marks nothing ready, which is what sets it apart from the other flows.
    if (c.flow != Flow::NotInitialized && c.flow != Flow::NoneReady) {
        sdk.SetReady(c.flow == Flow::Interstitial ? Engine::AdFormat::Interstitial
                                                  : Engine::AdFormat::Rewarded,
                     true);
    }
    OpenPopup();

    Click(watchAdView->yesButton);
    ASSERT_FALSE(events.empty());
    // A search with rfind limited to position 0 is a prefix test, so "closed@7" matches whatever
    // the frame number is.
    EXPECT_EQ(events[0].rfind("closed@", 0), 0u) << "the closed callback runs first";
    EXPECT_FALSE(Shown(*watchAd)) << "the popup closes before any ad";

    switch (c.flow) {
        case Flow::Rewarded:
            // The reward has to arrive before the hidden event. ClosedEarly sends the hidden event
            // alone, and that difference decides whether the shown callback runs.
            sdk.RaiseReward("rewarded");
            sdk.RaiseHidden(Engine::AdFormat::Rewarded, "rewarded");
            break;
        case Flow::ClosedEarly:
            sdk.RaiseHidden(Engine::AdFormat::Rewarded, "rewarded");
            break;
        case Flow::DisplayFailed:
            sdk.RaiseDisplayFailed(Engine::AdFormat::Rewarded, "rewarded");
            break;
        case Flow::Interstitial:
            sdk.RaiseHidden(Engine::AdFormat::Interstitial, "inter");
            break;
        // NotInitialized and NoneReady put no ad on screen, so there is no SDK event to raise. The
        // shown callback is still expected in both.
        default:
            break;
    }
    Frames(3);
    // Requires exactly two entries with the shown one second. The size limit below then catches a
    // callback that ran twice, which this flag alone would report as not shown.
    const bool shownRan = events.size() == 2 && events[1].rfind("shown@", 0) == 0;
    EXPECT_EQ(shownRan, c.shownRuns);
    EXPECT_LE(events.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, WatchAdOutcomes,
    ::testing::Values(OutcomeCase{"AdsNotInitialized", Flow::NotInitialized, true},
                      OutcomeCase{"NoRewardedReady", Flow::NoneReady, true},
                      OutcomeCase{"RewardGranted", Flow::Rewarded, true},
                      OutcomeCase{"ClosedWithoutReward", Flow::ClosedEarly, false},
                      OutcomeCase{"DisplayFailed", Flow::DisplayFailed, false},
                      OutcomeCase{"InterstitialInstead", Flow::Interstitial, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WatchAdTest, ASecondShowKeepsOnlyTheSecondPairOfCallbacks) {
    StartScene();
    std::vector<std::string> calls;
    windows->ShowAppDescriptionScreen(0);
    windows->ShowWatchAdPopup([&] { calls.push_back("shown1"); },
                              [&] { calls.push_back("closed1"); });
    // Replaces the first pair while the popup is still open. The final list must hold neither
    // closed1 nor shown1, so the first pair is dropped without being called.
    windows->ShowWatchAdPopup([&] { calls.push_back("shown2"); },
                              [&] { calls.push_back("closed2"); });
    Frames(1);
    Click(watchAdView->yesButton);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"closed2", "shown2"}));
}

TEST_F(WatchAdTest, TheBackKeyClosesThePopupWithoutEitherCallback) {
    StartScene();
    // Lets the page react to Escape. The key takes the page's own way back and not the No button,
    // which is why not even the closed callback runs.
    watchAd->GetPage()->SetHideIsByEscape(true);
    OpenPopup();
    runtime.GetInput().PressKey(Engine::Key::Escape);
    Frames(2);
    EXPECT_FALSE(Shown(*watchAd));
    EXPECT_TRUE(Shown(*descriptions[0]));
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace Larkspur::UI::WatchAdPopup
