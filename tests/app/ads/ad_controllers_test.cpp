/*
 * Drives the interstitial, rewarded, app-open and banner controllers against a fake ad SDK and
 * checks which calls reach it, in which frame, and what is answered and logged. The tests raise
 * the SDK's events by hand and step the frames themselves, so waits are compared to the exact
 * frame, at 60 frames a second. A load job started without delay reaches the SDK two frames after
 * the request, which is why tests run two frames before raising that load's result. Tables hold
 * the cases that share one course of events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/app_open_ad_controller.h"
#include "app/ads/banner_ad_controller.h"
#include "app/ads/interstitial_ad_controller.h"
#include "app/ads/rewarded_ad_controller.h"
#include "tests/support/ads_fixture.h"

namespace Larkspur {
namespace {

using Engine::AdFormat;
using Testing::AppOpenUnit;
using Testing::BannerUnit;
using ::testing::ElementsAre;
using Testing::InterUnit;
using ::testing::IsEmpty;
using Testing::RewardedUnit;

// Controllers are built between frames 10 and 11, as if by an event raised in frame 10.
class AdControllersTest : public Testing::AdsFixture {
protected:
    // Leaves Frame() at 10, the number that starts the expected texts of calls made straight away,
    // such as "10 show banner banner-unit". Another count here would shift the frame numbers
    // written out in the tests.
    AdControllersTest() { Frames(10); }

    // Raises `raise` now and runs frames until the SDK sees one more call containing
    // `loadText`; returns the frames from the event to that call, less the frame in which a
    // started job takes its first step.
    std::optional<std::int64_t> FramesToNextLoad(const std::function<void()>& raise,
                                                 const std::string& loadText) {
        // Counted before the event, so earlier loads do not end the loop. The limit of 70 * 60 =
        // 4200 frames lies above the longest expected wait, 64 s or 3840 frames; a load that does
        // not come gives nullopt instead of an endless loop.
        const int before = sdk.Count(loadText);
        const std::int64_t eventFrame = Frame();
        raise();
        for (int i = 0; i < 70 * 60 && sdk.Count(loadText) == before; ++i) {
            Frames(1);
        }
        if (sdk.Count(loadText) == before) {
            return std::nullopt;
        }
        // For a failure in frame 12 and a load in frame 133 this gives 133 - 12 - 1 = 120, two
        // seconds exactly. A load made inside raise itself would give -1.
        return sdk.FramesOf(loadText).back() - eventFrame - 1;
    }
};

TEST_F(AdControllersTest, TheInterstitialsFirstLoadReachesTheSdkTwoFramesAfterConstruction) {
    InterstitialAdController controller(Services(), InterUnit);
    Frames(1);
    EXPECT_THAT(sdk.Calls(), IsEmpty());
    Frames(1);
    EXPECT_THAT(sdk.Calls(), ElementsAre("12 load interstitial inter-unit"));
    EXPECT_EQ(capture.Count("LOAD INTER"), 1);
    EXPECT_FALSE(capture.Contains("LOAD AD"));  // the first load is not a stored one
}

TEST_F(AdControllersTest, TheRewardedLoadWarnsBeforeItsWait) {
    RewardedAdController controller(Services(), RewardedUnit);
    Frames(1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "LOAD REWARDED"));
    EXPECT_THAT(sdk.Calls(), IsEmpty());
    Frames(1);
    EXPECT_THAT(sdk.Calls(), ElementsAre("12 load rewarded rewarded-unit"));
}

struct BackoffCase {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    AdFormat format;
    const char* loadText;
};

class BackoffTable : public AdControllersTest, public ::testing::WithParamInterface<BackoffCase> {
protected:
    std::unique_ptr<AdControllerBase> Make() {
        const std::string& unit = GetParam().format == AdFormat::Interstitial ? InterUnit
                                  : GetParam().format == AdFormat::Rewarded   ? RewardedUnit
                                                                              : AppOpenUnit;
        switch (GetParam().format) {
            case AdFormat::Interstitial:
                return std::make_unique<InterstitialAdController>(Services(), unit);
            case AdFormat::Rewarded:
                return std::make_unique<RewardedAdController>(Services(), unit);
            // The app-open controller is asked for its first load here, with no delay, so that
            // each format has made exactly one load by frame 12. The test stops if it has not.
            default: {
                auto appOpen = std::make_unique<AppOpenAdController>(Services(), unit);
                appOpen->LoadAd(0);
                return appOpen;
            }
        }
    }
    [[nodiscard]] const std::string& Unit() const {
        return GetParam().format == AdFormat::Interstitial ? InterUnit
               : GetParam().format == AdFormat::Rewarded   ? RewardedUnit
                                                           : AppOpenUnit;
    }
};

// The wait is 2 to the power of min(attempt, 6) seconds: attempt 5 gives 32, attempts 6, 7 and 8
// give 64. The counter itself goes on past the cap, so it reads 8 after eight failures.
TEST_P(BackoffTable, FailuresWaitTwoFourEightUpToSixtyFourSecondsAndASuccessResets) {
    auto controller = Make();
    Frames(2);
    ASSERT_EQ(sdk.Count(GetParam().loadText), 1);
    std::vector<std::int64_t> waits;
    // Each failure is raised in the frame of the load before it, so no two waits overlap. The
    // remainder is checked too, since dividing by 60 alone would hide a load up to 59 frames late.
    for (int i = 0; i < 8; ++i) {
        const auto frames = FramesToNextLoad(
            [&] { sdk.RaiseLoadFailed(GetParam().format, Unit()); }, GetParam().loadText);
        ASSERT_TRUE(frames.has_value());
        waits.push_back(*frames / 60);
        EXPECT_EQ(*frames % 60, 0);
    }
    EXPECT_THAT(waits, ElementsAre(2, 4, 8, 16, 32, 64, 64, 64));
    EXPECT_EQ(controller->RetryAttempt(), 8);
    sdk.RaiseLoaded(GetParam().format, Unit());
    EXPECT_EQ(controller->RetryAttempt(), 0);
    const auto afterSuccess = FramesToNextLoad(
        [&] { sdk.RaiseLoadFailed(GetParam().format, Unit()); }, GetParam().loadText);
    EXPECT_EQ(afterSuccess, 2 * 60);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BackoffTable,
    ::testing::Values(BackoffCase{"Interstitial", AdFormat::Interstitial, "load interstitial"},
                      BackoffCase{"Rewarded", AdFormat::Rewarded, "load rewarded"},
                      BackoffCase{"AppOpen", AdFormat::AppOpen, "load appopen"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The first two stored loads, asked for in frame 10, would come in frame 71: first step in 11,
// plus 60 frames. Neither does, because a new stored load kills the one still waiting.
TEST_F(AdControllersTest, EachStoredInterstitialLoadKillsThePreviousButNeverTheFirst) {
    InterstitialAdController controller(Services(), InterUnit);
    controller.LoadInterstitialAd(1.0);
    controller.LoadInterstitialAd(1.0);
    Frames(1);
    controller.LoadInterstitialAd(1.0);
    Frames(200);
    // The constructor's load in frame 12, and only the last stored one: started in frame 11,
    // first step in 12, one second later in 72.
    EXPECT_EQ(sdk.FramesOf("load interstitial"), (std::vector<std::int64_t>{12, 72}));
    // Three lines for one stored load at the SDK: the line is logged when the load is asked for,
    // so the killed ones have left theirs.
    EXPECT_EQ(capture.Count("LOAD AD"), 3);
}

TEST_F(AdControllersTest, AnInterstitialRequestWithNothingLoadedAnswersFalseAtOnceEveryTime) {
    InterstitialAdController controller(Services(), InterUnit);
    std::vector<bool> answers;
    controller.ShowInterstitialAd([&](bool shown) { answers.push_back(shown); }, true);
    controller.ShowInterstitialAd([&](bool shown) { answers.push_back(shown); }, true);
    EXPECT_THAT(answers, ElementsAre(false, false));
    EXPECT_EQ(capture.Count("-->> ShowInterstitialAd"), 2);
    EXPECT_EQ(sdk.Count("show interstitial"), 0);
    controller.ShowInterstitialAd(nullptr, true);  // an empty callback is skipped
}

// A show request's callback may make the next request, which replaces the stored callback
// while it runs (a flow that falls back to another ad does so).
TEST_F(AdControllersTest, AShowCallbackMayMakeTheNextRequestFromInsideItself) {
    InterstitialAdController interstitial(Services(), InterUnit);
    RewardedAdController rewarded(Services(), RewardedUnit);
    std::vector<std::string> answers;
    const std::string outer(64, 'o');  // held by the callback, so a freed one would show
    interstitial.ShowInterstitialAd(
        [&, outer](bool shown) {
            interstitial.ShowInterstitialAd(
                [&](bool again) {
                    answers.push_back("interstitial again " + std::to_string(again));
                },
                true);
            // Reads outer after the nested request has replaced the stored callback, which works
            // only while the running one is kept alive. Sixty-four characters do not fit the usual
            // in-place string buffers, so the text sits on the heap and goes when its owner does.
            answers.push_back(outer.substr(0, 1) + " interstitial " + std::to_string(shown));
        },
        true);
    rewarded.ShowRewardedAd([&, outer](bool got) {
        rewarded.ShowRewardedAd(
            [&](bool again) { answers.push_back("rewarded again " + std::to_string(again)); });
        answers.push_back(outer.substr(0, 1) + " rewarded " + std::to_string(got));
    });
    // The nested answers stand first because a request with no ad loaded answers before it
    // returns.
    EXPECT_THAT(answers, ElementsAre("interstitial again 0", "o interstitial 0", "rewarded again 0",
                                     "o rewarded 0"));
}

struct InterstitialOutcome {
    const char* name;
    bool displayFails;
    // Decides on the reload after a close only: one with it, none without. A failed display
    // reloads either way.
    bool withLoadNext;
    std::vector<bool> answers;
    int reloads;  // stored loads started by the outcome
};

class InterstitialOutcomeTable : public AdControllersTest,
                                 public ::testing::WithParamInterface<InterstitialOutcome> {};

TEST_P(InterstitialOutcomeTable, AShownInterstitialReportsItsOutcomeOnceAndReloads) {
    const InterstitialOutcome& c = GetParam();
    InterstitialAdController controller(Services(), InterUnit);
    Frames(2);
    sdk.RaiseLoaded(AdFormat::Interstitial, InterUnit);
    std::vector<bool> answers;
    // With an ad loaded the answer waits for the outcome: nothing is reported on the show itself,
    // then exactly one value, true for a close and false for a failed display.
    controller.ShowInterstitialAd([&](bool shown) { answers.push_back(shown); }, c.withLoadNext);
    EXPECT_EQ(sdk.Count("show interstitial inter-unit"), 1);
    EXPECT_THAT(answers, IsEmpty());
    if (c.displayFails) {
        sdk.RaiseDisplayFailed(AdFormat::Interstitial, InterUnit);
    } else {
        sdk.RaiseHidden(AdFormat::Interstitial, InterUnit);
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(capture.Count("LOAD AD"), c.reloads);
    Frames(2);
    // The 1 is the constructor's load of frame 12. A reload needs the two frames above to reach
    // the SDK, though its log line is there at once.
    EXPECT_EQ(sdk.Count("load interstitial"), 1 + c.reloads);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, InterstitialOutcomeTable,
    ::testing::Values(InterstitialOutcome{"Closed", false, true, {true}, 1},
                      InterstitialOutcome{"ClosedWithoutLoadNext", false, false, {true}, 0},
                      InterstitialOutcome{"DisplayFailed", true, true, {false}, 1},
                      InterstitialOutcome{"DisplayFailedWithoutLoadNext", true, false, {false}, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One course of a rewarded request. An empty answers list means that the callback is not called,
// as after a close without reward or a failed display: a caller that waits for an answer gets none
// in these cases.
struct RewardedOutcome {
    const char* name;
    bool ready;
    std::function<void(Testing::FakeAdSdk&)> after;
    std::vector<bool> answers;
};

class RewardedOutcomeTable : public AdControllersTest,
                             public ::testing::WithParamInterface<RewardedOutcome> {};

TEST_P(RewardedOutcomeTable, ARewardedAdReportsTrueOnlyForTheRewardAndFalseOnlyWhenNotReady) {
    const RewardedOutcome& c = GetParam();
    RewardedAdController controller(Services(), RewardedUnit);
    Frames(2);
    if (c.ready) {
        sdk.RaiseLoaded(AdFormat::Rewarded, RewardedUnit);
    }
    std::vector<bool> answers;
    controller.ShowRewardedAd([&](bool rewarded) { answers.push_back(rewarded); });
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "-->> ShowRewardedAd"));
    if (c.after) {
        c.after(sdk);
    }
    EXPECT_EQ(answers, c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedOutcomeTable,
    ::testing::Values(RewardedOutcome{"NotReady", false, nullptr, {false}},
                      RewardedOutcome{"RewardedThenClosed",
                                      true,
                                      [](Testing::FakeAdSdk& sdk) {
                                          // The reward comes before the close, and the single true
                                          // expected shows that the close adds no second answer.
                                          sdk.RaiseReward(RewardedUnit);
                                          sdk.RaiseHidden(AdFormat::Rewarded, RewardedUnit);
                                      },
                                      {true}},
                      RewardedOutcome{"ClosedWithoutReward",
                                      true,
                                      [](Testing::FakeAdSdk& sdk) {
                                          sdk.RaiseHidden(AdFormat::Rewarded, RewardedUnit);
                                      },
                                      {}},
                      RewardedOutcome{"DisplayFailed",
                                      true,
                                      [](Testing::FakeAdSdk& sdk) {
                                          sdk.RaiseDisplayFailed(AdFormat::Rewarded, RewardedUnit);
                                      },
                                      {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdControllersTest, ARewardedLoadFailureWarnsWithTheSdksMessage) {
    RewardedAdController controller(Services(), RewardedUnit);
    Frames(2);
    sdk.RaiseLoadFailed(AdFormat::Rewarded, RewardedUnit, "Network timeout (code 7)");
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "REWARDED LOAD FAILED Network timeout (code 7)"));
    sdk.RaiseLoaded(AdFormat::Rewarded, RewardedUnit);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "REWARDED LOADED"));
}

// Three loads are pending after the events in frame 12. The close and the failed display each ask
// for one without delay, which arrives in frame 14; the stored back-off load takes its first step
// in 13 and comes 120 frames later, in 133. If a reload killed the stored load, 133 would be
// missing.
TEST_F(AdControllersTest, ARewardedReloadAfterACloseLeavesAWaitingBackoffLoadRunning) {
    RewardedAdController controller(Services(), RewardedUnit);
    Frames(2);                                              // frame 12: first load
    sdk.RaiseLoadFailed(AdFormat::Rewarded, RewardedUnit);  // back-off: 2 s, stored
    sdk.RaiseHidden(AdFormat::Rewarded, RewardedUnit);      // a new load, not stored
    sdk.RaiseDisplayFailed(AdFormat::Rewarded, RewardedUnit);
    Frames(200);
    EXPECT_EQ(sdk.FramesOf("load rewarded"), (std::vector<std::int64_t>{12, 14, 14, 133}));
}

struct BannerCase {
    const char* name;
    std::string requests;  // 's' show, 'h' hide
    // Expected in order and stamped frame 10, since show and hide call the SDK directly and no
    // frame runs between the requests.
    std::vector<std::string> calls;
};

class BannerTable : public AdControllersTest, public ::testing::WithParamInterface<BannerCase> {};

// The banner is created hidden, so a first hide changes nothing and sends nothing. In "shhs" the
// second h repeats the state and is dropped, which leaves show, hide, show.
TEST_P(BannerTable, ShowAndHideReachTheSdkOnlyWhenTheyChangeTheRequest) {
    BannerAdController banner(Services(), BannerUnit);
    EXPECT_THAT(sdk.Calls(),
                ElementsAre("10 create banner banner-unit",
                            "10 background banner-unit 0.000000,0.000000,0.000000,0.000000",
                            "10 hide banner banner-unit"));
    sdk.ClearCalls();
    for (char request : GetParam().requests) {
        if (request == 's') {
            banner.ShowBanner();
        } else {
            banner.HideBanner();
        }
    }
    EXPECT_EQ(sdk.Calls(), GetParam().calls);
    Frames(100);
    EXPECT_EQ(sdk.Calls(), GetParam().calls);  // the banner never loads by request
}

INSTANTIATE_TEST_SUITE_P(
    Requests, BannerTable,
    ::testing::Values(BannerCase{"Nothing", "", {}}, BannerCase{"HideFirst", "h", {}},
                      BannerCase{"ShowTwice", "ss", {"10 show banner banner-unit"}},
                      BannerCase{"ShowHideHideShow",
                                 "shhs",
                                 {"10 show banner banner-unit", "10 hide banner banner-unit",
                                  "10 show banner banner-unit"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdControllersTest, EveryAppOpenLoadIsAnnouncedWithTheSecondsSinceStart) {
    AppOpenAdController controller(Services(), AppOpenUnit);
    Engine::ListenerList<> shared;
    int announced = 0;
    shared.AddListener([&] { ++announced; });
    sdk.RaiseLoaded(AdFormat::AppOpen, AppOpenUnit);  // not yet pointed at a list
    EXPECT_EQ(announced, 0);
    controller.OnOpenAdLoadedOnStart = &shared;
    Frames(2);  // frame 12: 0.2 s
    sdk.RaiseLoaded(AdFormat::AppOpen, AppOpenUnit);
    sdk.RaiseHidden(AdFormat::AppOpen, AppOpenUnit);
    sdk.RaiseLoaded(AdFormat::AppOpen, AppOpenUnit);
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "LOADED -> 0.2"));
    // The load raised before the list was set, in frame 10, still logged its time: 10 / 60 =
    // 0.16666667. Only the two after it were announced.
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "LOADED -> 0.16666667"));
}

// ShowAd with nothing loaded calls the SDK in the same frame, hence the second 12. It neither
// cancels the waiting back-off load, which still comes in 133, nor changes the counter, which
// stays at 1.
TEST_F(AdControllersTest, ShowingAnAppOpenAdWithNoneLoadedAsksForOneAtOnceBesideTheBackoff) {
    AppOpenAdController controller(Services(), AppOpenUnit);
    controller.LoadAd(0);
    Frames(2);                                            // frame 12: the stored load
    sdk.RaiseLoadFailed(AdFormat::AppOpen, AppOpenUnit);  // next in 2 s
    controller.ShowAd();
    EXPECT_EQ(sdk.FramesOf("load appopen"), (std::vector<std::int64_t>{12, 12}));
    EXPECT_EQ(controller.RetryAttempt(), 1);
    Frames(121);
    EXPECT_EQ(sdk.FramesOf("load appopen"), (std::vector<std::int64_t>{12, 12, 133}));
    sdk.RaiseLoaded(AdFormat::AppOpen, AppOpenUnit);
    controller.ShowAd();
    EXPECT_EQ(sdk.Count("show appopen appopen-unit"), 1);
    sdk.RaiseHidden(AdFormat::AppOpen, AppOpenUnit);  // closing loads again with no delay
    Frames(2);
    EXPECT_EQ(sdk.FramesOf("load appopen").back(), Frame());
}

// A display failure takes the path of a close, a reload that arrives two frames later, and not
// that of a failed load, whose first wait is two seconds.
TEST_F(AdControllersTest, AnAppOpenAdThatFailsToDisplayIsReloadedAtOnceLikeAClosedOne) {
    AppOpenAdController controller(Services(), AppOpenUnit);
    controller.LoadAd(0);
    Frames(2);
    sdk.RaiseLoaded(AdFormat::AppOpen, AppOpenUnit);
    controller.ShowAd();
    const std::size_t loads = sdk.FramesOf("load appopen").size();
    sdk.RaiseDisplayFailed(AdFormat::AppOpen, AppOpenUnit);
    Frames(2);
    ASSERT_EQ(sdk.FramesOf("load appopen").size(), loads + 1);
    EXPECT_EQ(sdk.FramesOf("load appopen").back(), Frame());
    EXPECT_EQ(controller.RetryAttempt(), 0) << "a display failure is not a failed load";
}

// No frame runs before the block ends, so neither controller gets as far as its first load. The
// first 200 frames would show a job that outlived its controller (the one-second load would come
// in frame 71), the second 200 one started by a listener left behind, even after a two-second
// back-off.
TEST_F(AdControllersTest, AControllerDestroyedWithLoadsPendingLeavesNothingBehind) {
    {
        InterstitialAdController interstitial(Services(), InterUnit);
        interstitial.LoadInterstitialAd(1);
        RewardedAdController rewarded(Services(), RewardedUnit);
    }
    Frames(200);
    sdk.RaiseHidden(AdFormat::Interstitial, InterUnit);
    sdk.RaiseLoadFailed(AdFormat::Rewarded, RewardedUnit);
    Frames(200);
    EXPECT_THAT(sdk.Calls(), IsEmpty());
}

}  // namespace
}  // namespace Larkspur
