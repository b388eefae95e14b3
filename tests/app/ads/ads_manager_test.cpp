/*
 * Checks the manager that stands between the app and the ad controllers: when it starts the SDK,
 * which requests it lets through and when it calls their callbacks. Interstitials pass a pacing
 * check, five seconds of wall clock since launch or since the last one closed, with the first
 * check exempt. Rewarded requests go through the same check and then a random draw that may turn
 * them into an interstitial. Requests made before the SDK reports initialization get no ad, so
 * tests that need one call InitializeAds first. The clock, the draws and the SDK's events are set
 * by hand.
 */
#include "app/ads/ads_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ads_fixture.h"

namespace Larkspur {
namespace {

using Engine::AdFormat;
using Testing::AppOpenUnit;
using ::testing::ElementsAre;
using Testing::InterUnit;
using ::testing::IsEmpty;
using Testing::RewardedUnit;

class AdsManagerTest : public Testing::AdsFixture {
protected:
    // A callback that counts its calls.
    Engine::Callback<> Counter(int& count) {
        // Holds count by reference, so the int must outlive the request that keeps the callback.
        return [&count] { ++count; };
    }

    // Shows an interstitial through the manager, keeps it up for `framesShown` frames and
    // closes it; the wall clock then reads the close as the last shown ad. A test stops at
    // once when this step fails: ASSERT_TRUE(ShowAndCloseInterstitial()).
    ::testing::AssertionResult ShowAndCloseInterstitial(int framesShown = 0) {
        // The request must pass the pacing check, so this works as the first check after launch or
        // five seconds after the last close. Otherwise the manager calls back at once, no new show
        // is counted and the helper reports failure.
        sdk.SetReady(AdFormat::Interstitial, true);
        const int shownBefore = sdk.Count("show interstitial");
        int done = 0;
        manager->ShowInterstitialAd(Counter(done), true);
        if (sdk.Count("show interstitial") != shownBefore + 1) {
            return ::testing::AssertionFailure() << "the interstitial was not shown";
        }
        Frames(framesShown);
        sdk.RaiseHidden(AdFormat::Interstitial, InterUnit);
        if (done != 1) {
            return ::testing::AssertionFailure()
                   << "its close called the callback " << done << " times, not once";
        }
        return ::testing::AssertionSuccess();
    }
};

// Six frames at 60 a second make the tenth of a second; the seventh sends the key first and then
// the initialization.
TEST_F(AdsManagerTest, StartGivesTheKeyAndAsksForInitializationATenthOfASecondLater) {
    runtime.StartScene();
    Frames(6);
    EXPECT_THAT(sdk.Calls(), IsEmpty());
    Frames(1);
    EXPECT_THAT(sdk.Calls(), ElementsAre("7 key", "7 initialize 0"));
    EXPECT_EQ(sdk.Key(), Testing::SdkKey);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(capture.Contains(Testing::SdkKey));
}

TEST_F(AdsManagerTest, InitializationCreatesTheControllersInOrderAndStartsTheirLoads) {
    StartAds();
    sdk.ClearCalls();
    sdk.RaiseInitialized();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_THAT(sdk.Calls(),
                ElementsAre("7 create banner banner-unit",
                            "7 background banner-unit 0.000000,0.000000,0.000000,0.000000",
                            "7 hide banner banner-unit"));
    Frames(2);
    EXPECT_THAT(sdk.Calls(), ::testing::IsSupersetOf({"9 load interstitial inter-unit",
                                                      "9 load rewarded rewarded-unit",
                                                      "9 load appopen appopen-unit"}));
    // Three banner calls and three loads: with the total fixed, the superset check above lets the
    // loads come in any order but nothing else slip in.
    EXPECT_EQ(sdk.Calls().size(), 6u);
    EXPECT_FALSE(capture.Contains("unit"));
}

TEST_F(AdsManagerTest, RequestsBeforeInitializationResolveAtOnceAndKeepTheFirstRunException) {
    StartAds();
    int done = 0;
    // Before initialization no pacing check is made: the interstitial and rewarded callbacks run
    // at once (done is 2), no CALT line is logged, and the first-run exception is left for the
    // first request after initialization.
    manager->ShowInterstitialAd(Counter(done), true);
    manager->ShowRewardedAd(Counter(done), nullptr);
    manager->ShowBanner();
    manager->HideBanner();
    manager->ShowAppOpenAd();
    runtime.GetInput().QueuePause(false);
    Frames(1);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(manager->IsInterstitialReady());
    EXPECT_FALSE(manager->IsRewardedReady());
    EXPECT_FALSE(capture.Contains("CALT -> "));
    EXPECT_THAT(sdk.Calls(), ElementsAre("7 key", "7 initialize 0"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "ShowAppOpenAd before the ad SDK is initialized: ignored"));
    // Initialized well within the delay of launch: the first check still passes.
    sdk.RaiseInitialized();
    sdk.SetReady(AdFormat::Interstitial, true);
    manager->ShowInterstitialAd(Counter(done), true);
    EXPECT_EQ(sdk.Count("show interstitial"), 1);
}

TEST_F(AdsManagerTest, TheFirstCheckUsesUpTheExceptionEvenWhenNoAdIsReady) {
    InitializeAds();
    int done = 0;
    manager->ShowInterstitialAd(Counter(done), true);  // passes, nothing ready
    EXPECT_EQ(done, 1);
    sdk.SetReady(AdFormat::Interstitial, true);
    manager->ShowInterstitialAd(Counter(done), true);  // moments after launch: closed
    EXPECT_EQ(done, 2);
    EXPECT_EQ(sdk.Count("show interstitial"), 0);
    EXPECT_EQ(capture.Count("CALT -> "), 2);
}

TEST_F(AdsManagerTest, AnAdThatWasNotShownLeavesTheLastShownTimeAlone) {
    InitializeAds();
    int done = 0;
    manager->ShowInterstitialAd(Counter(done), true);  // first run, nothing ready
    Frames(5 * 60);                                    // five seconds after launch
    sdk.SetReady(AdFormat::Interstitial, true);
    manager->ShowInterstitialAd(Counter(done), true);
    // Were a failed display counted as shown, the next request would stand at zero seconds and be
    // refused. It passes, so the time still runs from launch, more than five seconds ago.
    sdk.RaiseDisplayFailed(AdFormat::Interstitial, InterUnit);
    EXPECT_EQ(done, 2);
    sdk.SetReady(AdFormat::Interstitial, true);
    manager->ShowInterstitialAd(Counter(done), true);  // still counted from launch
    EXPECT_EQ(sdk.Count("show interstitial"), 2);
}

struct PacingCase {
    const char* name;
    int framesShown;  // how long the first interstitial stays up
    int framesAfterClose;
    double clockShift;  // seconds the wall clock moves right after the close
    bool shown;
};

class PacingTable : public AdsManagerTest, public ::testing::WithParamInterface<PacingCase> {};

// Elapsed time is the wall clock's, so frames and shift add up: 360 frames with the clock set back
// 10 s make 6 - 10 = -4 s and are refused, 960 frames make 16 - 10 = 6 s and pass.
TEST_P(PacingTable, AnInterstitialIsShownOnlyFiveSecondsOfWallClockAfterTheLastClose) {
    const PacingCase& c = GetParam();
    InitializeAds();
    // This first interstitial goes up moments after launch only through the first-run exception,
    // which it uses up; the second has to meet the five seconds.
    ASSERT_TRUE(ShowAndCloseInterstitial(c.framesShown));
    clock.ShiftWall(c.clockShift);
    Frames(c.framesAfterClose);
    sdk.SetReady(AdFormat::Interstitial, true);
    int done = 0;
    manager->ShowInterstitialAd(Counter(done), true);
    EXPECT_EQ(sdk.Count("show interstitial"), c.shown ? 2 : 1);
    EXPECT_EQ(done, c.shown ? 0 : 1);  // closed: at once; shown: once it closes
}

// Five seconds are 300 frames. The table goes just below and just above them; the test of the
// pacing line covers the exact value.
INSTANTIATE_TEST_SUITE_P(
    Cases, PacingTable,
    ::testing::Values(PacingCase{"Immediately", 0, 0, 0, false},
                      PacingCase{"OneFrameShort", 0, 299, 0, false},
                      PacingCase{"FiveSecondsAndAFrame", 0, 301, 0, true},
                      PacingCase{"AMinute", 0, 3600, 0, true},
                      // Counted from the close, not from the show.
                      PacingCase{"KeptUpTenSeconds", 600, 0, 0, false},
                      PacingCase{"KeptUpTenSecondsThenFive", 600, 301, 0, true},
                      PacingCase{"ClockSetBack", 0, 360, -10, false},
                      PacingCase{"ClockSetBackThenCaughtUp", 0, 960, -10, true},
                      PacingCase{"ClockSetForward", 0, 0, 6, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdsManagerTest, ThePacingLineGivesTheElapsedSecondsInTheirShortestForm) {
    InitializeAds();
    Frames(60 - Frame());  // frame 60: the wall clock reads launch + 59/60 s
    ASSERT_TRUE(ShowAndCloseInterstitial());
    capture.Clear();
    Frames(30);
    // Thirty frames after the close make 0.5 s, so this is refused. A refusal does not restart the
    // count: 270 frames more make 300, which reads as 5.
    manager->ShowInterstitialAd(nullptr, true);
    Frames(270);
    sdk.SetReady(AdFormat::Interstitial, true);
    manager->ShowInterstitialAd(nullptr, true);
    EXPECT_EQ(sdk.Count("show interstitial"), 2);  // exactly the delay is enough
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines()) {
        if (line.text.starts_with("CALT")) {
            lines.push_back(line.text);
            EXPECT_EQ(line.level, Engine::LogLevel::Log);
        }
    }
    EXPECT_THAT(lines, ElementsAre("CALT -> 0.5", "CALT -> 5"));
}

// One path through a rewarded request: the pacing check, the draw, then the ad it leads to.
// Success is counted when the request returns and again after the events in then; the fail
// callback stays uncalled on every path of the table.
struct RewardedFlowCase {
    const char* name;
    bool closeInterstitialFirst;  // the pacing check fails
    float draw;                   // the chance test's draw; 0.8 passes
    bool rewardedReady;
    bool interstitialReady;
    std::function<void(Testing::FakeAdSdk&)> then;
    int successAtOnce;
    int successAfter;
    // One for the check at the start, and a second when a failed draw leads to the interstitial
    // and its own check.
    int caltLines;
};

class RewardedFlowTable : public AdsManagerTest,
                          public ::testing::WithParamInterface<RewardedFlowCase> {};

TEST_P(RewardedFlowTable, TheRewardedFlowCallsSuccessAsTheTableSays) {
    const RewardedFlowCase& c = GetParam();
    InitializeAds();
    if (c.closeInterstitialFirst) {
        ASSERT_TRUE(ShowAndCloseInterstitial());
        sdk.ClearCalls();
    }
    // The helper's interstitial logged a CALT line of its own, which must not be counted below.
    capture.Clear();
    sdk.SetReady(AdFormat::Rewarded, c.rewardedReady);
    sdk.SetReady(AdFormat::Interstitial, c.interstitialReady);
    runtime.GetRandom().Queue({c.draw});
    int success = 0;
    int fail = 0;
    manager->ShowRewardedAd(Counter(success), Counter(fail));
    EXPECT_EQ(success, c.successAtOnce);
    if (c.then) {
        c.then(sdk);
    }
    EXPECT_EQ(success, c.successAtOnce + c.successAfter);
    EXPECT_EQ(fail, 0);
    EXPECT_EQ(capture.Count("CALT -> "), c.caltLines);
}

// Both events of a watched ad, the reward first. One call of success is expected for the two.
void Reward(Testing::FakeAdSdk& sdk) {
    sdk.RaiseReward(RewardedUnit);
    sdk.RaiseHidden(AdFormat::Rewarded, RewardedUnit);
}
void CloseRewarded(Testing::FakeAdSdk& sdk) {
    sdk.RaiseHidden(AdFormat::Rewarded, RewardedUnit);
}
void FailRewarded(Testing::FakeAdSdk& sdk) {
    sdk.RaiseDisplayFailed(AdFormat::Rewarded, RewardedUnit);
}
void CloseInterstitial(Testing::FakeAdSdk& sdk) {
    sdk.RaiseHidden(AdFormat::Interstitial, InterUnit);
}
void FailInterstitial(Testing::FakeAdSdk& sdk) {
    sdk.RaiseDisplayFailed(AdFormat::Interstitial, InterUnit);
}

// PacingFails has a draw that would pass and both ads ready, so its immediate success comes from
// the check. Success also answers a rewarded ad that is not ready, while one closed early or
// failing to display brings no callback at all.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedFlowTable,
    ::testing::Values(
        RewardedFlowCase{"PacingFails", true, 0.0f, true, true, nullptr, 1, 0, 1},
        RewardedFlowCase{"RewardedNotReady", false, 0.5f, false, true, nullptr, 1, 0, 1},
        RewardedFlowCase{"RewardGranted", false, 0.8f, true, true, Reward, 0, 1, 1},
        RewardedFlowCase{"ClosedWithoutReward", false, 0.5f, true, true, CloseRewarded, 0, 0, 1},
        RewardedFlowCase{"RewardedDisplayFailed", false, 0.5f, true, true, FailRewarded, 0, 0, 1},
        // The chance test fails: an interstitial instead, behind a second check that the
        // first one has already taken the first-run exception from.
        RewardedFlowCase{"InterstitialInsteadSecondCheckFails", false, 0.81f, true, true, nullptr,
                         1, 0, 2},
        RewardedFlowCase{"DrawOfOne", false, 1.0f, true, true, nullptr, 1, 0, 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdsManagerTest, WhenTheChanceFailsLateEnoughTheInterstitialRunsAndSuccessFollowsItsClose) {
    InitializeAds();
    int ignored = 0;
    manager->ShowInterstitialAd(Counter(ignored), true);  // uses up the first run
    for (auto outcome : {CloseInterstitial, FailInterstitial}) {
        // Six seconds since launch, or since the last round ended, pass both checks of the flow:
        // the one at its start and the interstitial's own. The draw of 0.9 is above 0.8, so the
        // interstitial takes the rewarded ad's place; success waits for its end and follows a
        // failed display too.
        Frames(6 * 60);
        sdk.SetReady(AdFormat::Interstitial, true);
        runtime.GetRandom().Queue({0.9f});
        int success = 0;
        manager->ShowRewardedAd(Counter(success), nullptr);
        EXPECT_EQ(success, 0);
        outcome(sdk);
        EXPECT_EQ(success, 1);
    }
    EXPECT_EQ(sdk.Count("show interstitial"), 2);
    EXPECT_EQ(sdk.Count("show rewarded"), 0);
}

TEST_F(AdsManagerTest, ARewardedAdDoesNotStartThePacingInterval) {
    InitializeAds();
    Frames(5 * 60);
    sdk.SetReady(AdFormat::Rewarded, true);
    runtime.GetRandom().Queue({0.1f});
    int success = 0;
    manager->ShowRewardedAd(Counter(success), nullptr);
    Reward(sdk);
    EXPECT_EQ(success, 1);
    sdk.SetReady(AdFormat::Interstitial, true);
    // The rewarded request has already used the first-run exception, so this one has to meet the
    // five seconds. It does, counted from launch; had the rewarded ad set the last-shown time, it
    // would be refused.
    manager->ShowInterstitialAd(nullptr, true);  // right after the rewarded ad
    EXPECT_EQ(sdk.Count("show interstitial"), 1);
}

TEST_F(AdsManagerTest, BannerRequestsReachTheControllerOnlyOnceInitialized) {
    StartAds();
    manager->ShowBanner();
    sdk.RaiseInitialized();
    EXPECT_EQ(sdk.Count("show banner"), 0);  // dropped: it stays hidden until asked again
    manager->ShowBanner();
    manager->ShowBanner();
    manager->HideBanner();
    EXPECT_EQ(sdk.Count("show banner"), 1);
    EXPECT_EQ(sdk.Count("hide banner"), 2);  // one at creation
}

TEST_F(AdsManagerTest, EveryResumeAfterInitializationAsksForAnAppOpenAd) {
    InitializeAds();
    runtime.GetInput().QueuePause(true);
    Frames(1);
    EXPECT_EQ(sdk.Count("show appopen"), 0);
    // The controller's first load is already in this count, so the resume's is measured as one
    // more. It arrives in the frame of the resume, without the two frames a load job takes.
    const int loadsBefore = sdk.Count("load appopen");
    runtime.GetInput().QueuePause(false);  // nothing loaded: a direct load
    Frames(1);
    EXPECT_EQ(sdk.Count("load appopen"), loadsBefore + 1);
    sdk.RaiseLoaded(AdFormat::AppOpen, AppOpenUnit);
    runtime.GetInput().QueuePause(false);
    Frames(1);
    EXPECT_EQ(sdk.Count("show appopen appopen-unit"), 1);
}

TEST_F(AdsManagerTest, ListenersOnTheManagerHearEveryAppOpenLoad) {
    int heard = 0;
    // Added before the controllers are created, so the listener sits on the manager's own list,
    // and loads that come after initialization still reach it.
    manager->OnOpenAdLoadedOnStart.AddListener([&] { ++heard; });
    InitializeAds();
    sdk.RaiseLoaded(AdFormat::AppOpen, AppOpenUnit);
    manager->ShowAppOpenAd();
    sdk.RaiseHidden(AdFormat::AppOpen, AppOpenUnit);
    Frames(2);
    sdk.RaiseLoaded(AdFormat::AppOpen, AppOpenUnit);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(capture.Count("LOADED -> "), 2);
}

TEST_F(AdsManagerTest, AScreenStepQueuedFromTheCallbackRunsInTheNextFrameNotInsideTheEvent) {
    InitializeAds();
    sdk.SetReady(AdFormat::Interstitial, true);
    std::vector<std::string> journal;
    manager->ShowInterstitialAd(
        [&] {
            journal.push_back("callback " + std::to_string(Frame()));
            // Work queued while the dispatcher runs waits for the next frame, so the screen step
            // reads 11 although its callback ran in 10. The SDK's event is thus fully handled
            // before the step runs.
            runtime.Dispatcher().Enqueue(
                [&] { journal.push_back("screen step " + std::to_string(Frame())); });
        },
        true);
    // The SDK's contract: its events arrive through the dispatcher.
    runtime.Dispatcher().Enqueue([&] {
        sdk.RaiseHidden(AdFormat::Interstitial, InterUnit);
        journal.push_back("event handled " + std::to_string(Frame()));
    });
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("callback 10", "event handled 10"));
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("callback 10", "event handled 10", "screen step 11"));
}

TEST_F(AdsManagerTest, ASecondInitializationReportChangesNothing) {
    InitializeAds();
    const auto calls = sdk.Calls().size();
    sdk.RaiseInitialized();
    // Two frames are enough for a new controller's first load to reach the SDK, and a new banner's
    // calls would come at once. An unchanged count therefore means that no second set of
    // controllers was made.
    Frames(2);
    EXPECT_EQ(sdk.Calls().size(), calls);
}

}  // namespace
}  // namespace Larkspur
