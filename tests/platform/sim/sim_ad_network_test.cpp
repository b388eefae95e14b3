/*
 * Drives the simulated ad network on a virtual clock and checks which events come out and in which
 * frame. A request is stamped with the network's current time, running frames moves that time on,
 * and finished work is queued on the runtime's dispatcher, from which the recorder hears it as
 * text. State such as readiness or the ad on screen can change before its event is delivered, so
 * the tests check the two separately. Two tests build a second network that is not hooked to the
 * frames and is moved by hand with AdvanceTo.
 */
#include "platform/sim/sim_ad_network.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "platform/sim/sim_ad_frame_hook.h"
#include "tests/support/ad_event_recorder.h"
#include "tests/support/param_names.h"

namespace Larkspur::Platform {
namespace {

using Engine::AdFormat;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string Key = "test-sdk-key";
const std::string Inter = "unit-inter";
const std::string Rewarded = "unit-rewarded";
const std::string AppOpen = "unit-appopen";
const std::string Banner = "unit-banner";

// A runtime on the virtual clock with the network hooked into its frames. Frame n runs at
// n/60 s; requests made between frames n and n+1 reach the network at n/60 s.
class SimAdNetworkTest : public ::testing::Test {
protected:
    // The network must exist before it is hooked into the frames and before the recorder
    // subscribes to its events. The hook is what makes Frames() move the network's time.
    explicit SimAdNetworkTest(SimAdSettings settings = {}) {
        runtime.GetLog().SetEchoToStderr(false);
        network = std::make_unique<SimAdNetwork>(runtime.Dispatcher(), settings, &runtime.GetLog());
        AttachToFrames(runtime, *network);
        recorder = std::make_unique<Testing::AdEventRecorder>(network->Events(), runtime.GetTime());
    }

    void Frames(int count) { runtime.RunFrames(count); }
    [[nodiscard]] std::int64_t Frame() const { return runtime.GetTime().FrameCount(); }

    // Initializes and runs to the frame the report arrives in (frame 60 from a request made
    // before the first frame).
    void Initialize() {
        // The key goes in before the request, because a request with a missing or mismatched key
        // can be refused outright and would then never complete.
        network->SetSdkKey(Key);
        network->InitializeSdk({});
        Frames(60);
        // A fatal assertion in a helper leaves only the helper, not the test that called it, so a
        // failure here is followed by further failures in the test body.
        ASSERT_TRUE(network->IsInitialized());
        // Drops the "60 initialized" entry, so that tests see just the events they cause
        // themselves.
        recorder->Clear();
    }

    // A banner has no separate load call here: creating it starts its load. Requests take effect
    // through later frames, so nothing is ready when this returns.
    void Load(AdFormat format) {
        switch (format) {
            case AdFormat::Interstitial:
                return network->LoadInterstitial(Inter);
            case AdFormat::Rewarded:
                return network->LoadRewardedAd(Rewarded);
            case AdFormat::AppOpen:
                return network->LoadAppOpenAd(AppOpen);
            case AdFormat::Banner:
                return network->CreateBanner(Banner, Engine::BannerPosition::BottomCenter);
        }
    }
    // Shows by the same fixed unit id that Load used for the format. It does not check readiness,
    // which lets tests show an ad that never loaded.
    void Show(AdFormat format) {
        switch (format) {
            case AdFormat::Interstitial:
                return network->ShowInterstitial(Inter);
            case AdFormat::Rewarded:
                return network->ShowRewardedAd(Rewarded);
            case AdFormat::AppOpen:
                return network->ShowAppOpenAd(AppOpen);
            case AdFormat::Banner:
                return network->ShowBanner(Banner);
        }
    }
    // Loads and runs the frames until the ad is ready.
    void LoadReady(AdFormat format) {
        Load(format);
        // Sixty frames equal the default latency of one second. A test that raises the latency
        // cannot use this helper, since it neither waits longer nor checks that the ad is ready.
        Frames(60);
        recorder->Clear();
    }

    // Members are destroyed in reverse order: the recorder goes before the network whose events it
    // listens to, and both go before the runtime and its clock.
    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    Engine::LogCapture logs{runtime.GetLog()};
    std::unique_ptr<SimAdNetwork> network;
    std::unique_ptr<Testing::AdEventRecorder> recorder;
};

// A frame loop that sleeps wakes for the network's next event: the load's completion, then
// nothing until another request.
TEST_F(SimAdNetworkTest, NextDueIsTheNextEventsTimeAndNoneOnceAllIsPosted) {
    EXPECT_EQ(network->NextDue(), std::nullopt);
    Initialize();
    // The initialization event has been posted, so nothing is left to wake for.
    EXPECT_EQ(network->NextDue(), std::nullopt);
    Frames(10);  // at 70/60 s
    Load(AdFormat::Interstitial);
    // The load is stamped with frame 70's time and takes one second, which is 60 frames, so it is
    // due at frame 70 + 60 = 130.
    EXPECT_EQ(network->NextDue(), Engine::Ticks{130'000'000});  // frame 130: a million ticks each
    Frames(59);
    // Frame 129 is one short of the due time, so the event is still pending and the ad is not
    // ready yet.
    EXPECT_NE(network->NextDue(), std::nullopt);
    EXPECT_FALSE(network->IsInterstitialReady(Inter));
    Frames(1);
    EXPECT_EQ(network->NextDue(), std::nullopt);
    EXPECT_TRUE(network->IsInterstitialReady(Inter));
}

TEST_F(SimAdNetworkTest, InitializationIsReportedInTheFirstFrameOneSecondAfterTheRequest) {
    // Starting at frame 7 instead of 0 shows that the delay counts from the request and not from
    // the start of the run: 7 + 60 = 67, with frame 66 still silent.
    Frames(7);
    network->SetSdkKey(Key);
    network->InitializeSdk({});
    Frames(59);
    EXPECT_FALSE(network->IsInitialized());
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    Frames(1);
    EXPECT_THAT(recorder->Texts(), ElementsAre("67 initialized"));
}

TEST_F(SimAdNetworkTest, ALoadCompletesOneSecondAfterItReachesTheNetwork) {
    Initialize();
    // Initialization ended in frame 60, so the load is stamped 68. It is still open in frame 127
    // and completes in frame 128.
    Frames(8);  // frame 68
    network->LoadInterstitial(Inter);
    Frames(59);
    EXPECT_FALSE(network->IsInterstitialReady(Inter));
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    Frames(1);
    EXPECT_THAT(recorder->Texts(), ElementsAre("128 interstitial loaded unit-inter"));
    EXPECT_TRUE(network->IsInterstitialReady(Inter));
}

TEST_F(SimAdNetworkTest, AShownAdIsUpAtOnceAndItsCloseReachesTheAppInTheNextFrame) {
    Initialize();
    LoadReady(AdFormat::Interstitial);
    Show(AdFormat::Interstitial);
    EXPECT_EQ(network->AdUp(), AdFormat::Interstitial);
    // Showing uses up the loaded ad at once, so another show would need a new load.
    EXPECT_FALSE(network->IsInterstitialReady(Inter));
    Frames(600);  // headless: it stays up
    EXPECT_EQ(network->AdUp(), AdFormat::Interstitial);
    ASSERT_TRUE(network->CloseAd());
    EXPECT_EQ(network->AdUp(), std::nullopt);
    // Closing changes the state immediately but only queues the hidden event. The empty list also
    // shows that putting the ad up is not itself recorded.
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    Frames(1);
    EXPECT_THAT(recorder->InFrame(Frame()), ElementsAre("interstitial hidden unit-inter"));
    // With no ad on screen there is nothing to close, and the call says so by returning false.
    EXPECT_FALSE(network->CloseAd());
}

// One row of the outcome table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct OutcomeCase {
    const char* name;
    AdFormat format;
    // Decides whether the load succeeds, whereas displayFail lets the load succeed and makes the
    // show fail.
    bool fill;
    bool displayFail;
    std::vector<std::string> afterLoad;  // events one second after the load
    std::vector<std::string> afterShow;  // events in the frame after the show
    // Stays false for banners even when they fill, because AdUp reports full-screen ads.
    bool upAfterShow;
};

class SimAdSettingsTable : public SimAdNetworkTest,
                           public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SimAdSettingsTable, FillAndDisplayFailureDecideTheEvents) {
    const OutcomeCase& c = GetParam();
    Initialize();
    // Both settings are made before the load, so they hold when it completes and when the ad is
    // shown.
    network->SetFill(c.format, c.fill);
    network->SetDisplayFail(c.format, c.displayFail);
    Load(c.format);
    Frames(60);
    // InFrame returns the texts without the frame number, which keeps frame numbers out of the
    // table.
    EXPECT_EQ(recorder->InFrame(Frame()), c.afterLoad);
    recorder->Clear();
    Show(c.format);
    // Checked before another frame runs, because a successful show takes effect during the call. A
    // display failure is heard one frame later.
    EXPECT_EQ(network->AdUp().has_value(), c.upAfterShow);
    Frames(1);
    EXPECT_EQ(recorder->InFrame(Frame()), c.afterShow);
}

// A full-screen ad without fill fails twice: first the load with "No fill", then the show with "Ad
// not ready". A display failure leaves the loaded event in place and reports a different reason.
// Showing a banner adds no event, whether it filled or not.
INSTANTIATE_TEST_SUITE_P(
    Formats, SimAdSettingsTable,
    ::testing::Values(
        OutcomeCase{"InterstitialFills",
                    AdFormat::Interstitial,
                    true,
                    false,
                    {"interstitial loaded unit-inter"},
                    {},
                    true},
        OutcomeCase{"InterstitialNoFill",
                    AdFormat::Interstitial,
                    false,
                    false,
                    {"interstitial loadfailed unit-inter No fill"},
                    {"interstitial displayfailed unit-inter Ad not ready"},
                    false},
        OutcomeCase{"InterstitialDisplayFails",
                    AdFormat::Interstitial,
                    true,
                    true,
                    {"interstitial loaded unit-inter"},
                    {"interstitial displayfailed unit-inter The ad failed to display"},
                    false},
        OutcomeCase{"RewardedFills",
                    AdFormat::Rewarded,
                    true,
                    false,
                    {"rewarded loaded unit-rewarded"},
                    {},
                    true},
        OutcomeCase{"RewardedNoFill",
                    AdFormat::Rewarded,
                    false,
                    false,
                    {"rewarded loadfailed unit-rewarded No fill"},
                    {"rewarded displayfailed unit-rewarded Ad not ready"},
                    false},
        OutcomeCase{"RewardedDisplayFails",
                    AdFormat::Rewarded,
                    true,
                    true,
                    {"rewarded loaded unit-rewarded"},
                    {"rewarded displayfailed unit-rewarded The ad failed to display"},
                    false},
        OutcomeCase{"AppOpenFills",
                    AdFormat::AppOpen,
                    true,
                    false,
                    {"appopen loaded unit-appopen"},
                    {},
                    true},
        OutcomeCase{"AppOpenNoFill",
                    AdFormat::AppOpen,
                    false,
                    false,
                    {"appopen loadfailed unit-appopen No fill"},
                    {"appopen displayfailed unit-appopen Ad not ready"},
                    false},
        OutcomeCase{
            "BannerFills", AdFormat::Banner, true, false, {"banner loaded unit-banner"}, {}, false},
        OutcomeCase{"BannerNoFill",
                    AdFormat::Banner,
                    false,
                    false,
                    {"banner loadfailed unit-banner No fill"},
                    {},
                    false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Delays are in seconds and expected results in frames, at 60 frames to the second.
struct TimingCase {
    double initDelay;
    double latency;
    std::int64_t initFrame;  // from a request before frame 1
    std::int64_t loadFrame;  // from a load made right after the initialization frame
};

class SimAdTimingTable : public SimAdNetworkTest,
                         public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SimAdTimingTable, DelaysAreCountedFromTheFrameOfTheRequest) {
    const TimingCase& c = GetParam();
    // The delays are set before the request they apply to, and Initialize() is not used because it
    // assumes a one-second delay.
    network->SetInitDelay(c.initDelay);
    network->SetLoadLatency(c.latency);
    network->SetSdkKey(Key);
    network->InitializeSdk({});
    // The cap of 1000 frames turns a report that never comes into a failed comparison instead of
    // an endless loop.
    while (!network->IsInitialized() && Frame() < 1000) {
        Frames(1);
    }
    EXPECT_EQ(Frame(), c.initFrame);
    network->LoadRewardedAd(Rewarded);
    // The initialization event was not cleared and is the first entry, so the second entry is the
    // load's result.
    while (recorder->Entries().size() < 2 && Frame() < 1000) {
        Frames(1);
    }
    EXPECT_EQ(recorder->Texts().back(),
              std::to_string(c.loadFrame) + " rewarded loaded unit-rewarded");
}

// In the third row 0.5 s is 30 frames, and 2.5 s is 150 more, giving 180. A zero delay still takes
// until the next frame, so frames 1 and 2 follow. A negative delay acts like zero: frame 1, then 1
// + 60 = 61.
INSTANTIATE_TEST_SUITE_P(Delays, SimAdTimingTable,
                         ::testing::Values(TimingCase{1.0, 1.0, 60, 120},
                                           TimingCase{0.0, 0.0, 1, 2},
                                           TimingCase{0.5, 2.5, 30, 180},
                                           // 0.01 s is under a frame: the next frame
                                           TimingCase{0.01, 0.01, 1, 2},
                                           TimingCase{-3.0, 1.0, 1, 61}),
                         [](const ::testing::TestParamInfo<TimingCase>& testCase) {
                             // Both values go into the name because test names must be unique, and
                             // two rows share the latency 1.0.
                             return "InitDelay" +
                                    Engine::Testing::ParamName(testCase.param.initDelay) +
                                    "_Latency" + Engine::Testing::ParamName(testCase.param.latency);
                         });

TEST_F(SimAdNetworkTest, EveryCallIsCountedForItsFormatAndKind) {
    Initialize();
    network->LoadInterstitial(Inter);
    // A repeated load counts again although the first is still in flight: the counters record
    // calls made, not loads finished. No frame has to run for them to change.
    network->LoadInterstitial(Inter);
    (void)network->IsInterstitialReady(Inter);
    network->LoadRewardedAd(Rewarded);
    EXPECT_EQ(network->Calls(AdFormat::Interstitial, SdkCall::Load), 2);
    EXPECT_EQ(network->Calls(AdFormat::Interstitial, SdkCall::Ready), 1);
    EXPECT_EQ(network->Calls(AdFormat::Interstitial, SdkCall::Show), 0);
    EXPECT_EQ(network->Calls(AdFormat::Rewarded, SdkCall::Load), 1);
    EXPECT_EQ(network->Calls(AdFormat::AppOpen, SdkCall::Load), 0);
}

TEST_F(SimAdNetworkTest, ClosingARewardedAdNeverGrantsTheReward) {
    // Timed rewards are switched on so that the ad's length matters. At 2.0 s the reward would
    // fall due after 120 frames.
    network->SetTimedRewards(true);
    network->SetAdLength(2.0);
    Initialize();
    LoadReady(AdFormat::Rewarded);
    Show(AdFormat::Rewarded);
    Frames(119);  // one frame short of its length
    ASSERT_TRUE(network->CloseAd());
    // Runs far beyond the 120th frame to show that no reward turns up late for an ad that was
    // closed early.
    Frames(600);
    // The hidden event arrives in the first of the 600 frames after the close. Shown in frame 120
    // and closed in 239, the ad is hidden in frame 240, and the run ends in frame 839: 839 - 599 =
    // 240.
    EXPECT_THAT(recorder->Texts(),
                ElementsAre(std::to_string(Frame() - 599) + " rewarded hidden unit-rewarded"));
}

TEST_F(SimAdNetworkTest, ARewardedAdGrantsItsRewardOnlyOnceItHasRunItsLength) {
    network->SetTimedRewards(true);
    network->SetAdLength(2.0);
    Initialize();
    LoadReady(AdFormat::Rewarded);
    // Kept because the ad's length counts from the frame it was shown in, here frame 120, which
    // puts the reward in frame 240.
    const std::int64_t shownIn = Frame();
    Show(AdFormat::Rewarded);
    Frames(119);
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    // The status must agree with the events: neither may show a reward one frame early.
    EXPECT_FALSE(network->Status().rewardGranted);
    Frames(1);
    EXPECT_THAT(recorder->Texts(),
                ElementsAre(std::to_string(shownIn + 120) + " rewarded reward unit-rewarded"));
    EXPECT_EQ(network->AdUp(), AdFormat::Rewarded);  // still up until the user closes it
    recorder->Clear();
    ASSERT_TRUE(network->CloseAd());
    Frames(1);
    EXPECT_THAT(recorder->InFrame(Frame()), ElementsAre("rewarded hidden unit-rewarded"));
}

TEST_F(SimAdNetworkTest, HeadlessARewardedAdIsRewardedOnlyWhenTheScriptGrantsIt) {
    Initialize();
    LoadReady(AdFormat::Rewarded);
    Show(AdFormat::Rewarded);
    // A full minute passes without a reward, because timed rewards were not switched on here.
    Frames(60 * 60);
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    ASSERT_TRUE(network->GrantReward());
    // Granting the reward also closes the ad. Both events arrive in the next frame, with the
    // reward before the hidden event, so an app can rely on that order.
    EXPECT_EQ(network->AdUp(), std::nullopt);
    Frames(1);
    EXPECT_THAT(recorder->InFrame(Frame()),
                ElementsAre("rewarded reward unit-rewarded", "rewarded hidden unit-rewarded"));
}

TEST_F(SimAdNetworkTest, GrantRewardNeedsARewardedAdUpAndNeverRewardsTwice) {
    Initialize();
    EXPECT_FALSE(network->GrantReward());
    LoadReady(AdFormat::Interstitial);
    Show(AdFormat::Interstitial);
    // An interstitial carries no reward. The refused call must also leave it on screen.
    EXPECT_FALSE(network->GrantReward());
    EXPECT_EQ(network->AdUp(), AdFormat::Interstitial);
    // Makes room for the rewarded ad, as one full-screen ad blocks another. The hidden event this
    // queues is delivered and cleared inside LoadReady.
    network->CloseAd();

    network->SetTimedRewards(true);
    network->SetAdLength(1.0);
    LoadReady(AdFormat::Rewarded);
    Show(AdFormat::Rewarded);
    Frames(60);  // earned by its length
    // The call still succeeds and closes the ad although the reward was already earned after 60
    // frames, but it must not add a second reward.
    ASSERT_TRUE(network->GrantReward());
    Frames(1);
    // The bare texts are collected because the two events fall in different frames, and this test
    // is about their number and order.
    std::vector<std::string> texts;
    for (const auto& entry : recorder->Entries()) {
        texts.push_back(entry.text);
    }
    EXPECT_THAT(texts,
                ElementsAre("rewarded reward unit-rewarded", "rewarded hidden unit-rewarded"));
}

TEST_F(SimAdNetworkTest, OnlyOneFullScreenAdIsUpAtATime) {
    Initialize();
    LoadReady(AdFormat::Interstitial);
    // Loading a second format leaves the first one ready, so both ads can be shown when the
    // conflict is tried.
    LoadReady(AdFormat::AppOpen);
    Show(AdFormat::Interstitial);
    Show(AdFormat::AppOpen);
    EXPECT_EQ(network->AdUp(), AdFormat::Interstitial);
    EXPECT_TRUE(network->IsAppOpenAdReady(AppOpen));  // refused, so not used up
    Frames(1);
    // The refusal reaches the app as a display failure of the app-open ad, while the interstitial
    // on screen gets no event.
    EXPECT_THAT(recorder->Texts(),
                ElementsAre(std::to_string(Frame()) +
                            " appopen displayfailed unit-appopen Another ad is already showing"));
}

TEST_F(SimAdNetworkTest, AReportHeldWhileInitializationIsOffArrivesOnceItIsOn) {
    network->SetInitEnabled(false);
    network->SetSdkKey(Key);
    network->InitializeSdk({});
    // Ten seconds is well past the one-second delay, so the report is being held back and is not
    // merely late.
    Frames(600);
    EXPECT_FALSE(network->IsInitialized());
    EXPECT_THAT(recorder->Texts(), IsEmpty());
    network->SetInitEnabled(true);
    // The held report is overdue, so it comes in the very next frame, 601, without a new request
    // or a fresh delay.
    Frames(1);
    EXPECT_THAT(recorder->Texts(), ElementsAre("601 initialized"));
}

TEST_F(SimAdNetworkTest, BannerRequestsAreRecordedInOrder) {
    Initialize();
    EXPECT_EQ(network->LastBannerRequest(), BannerRequest::None);
    // No frame runs in this test: the banner requests are recorded when called, before the banner
    // has loaded.
    network->CreateBanner(Banner, Engine::BannerPosition::BottomCenter);
    network->SetBannerBackgroundColor(Banner, {0, 0, 0, 0});
    network->HideBanner(Banner);
    EXPECT_EQ(network->LastBannerRequest(), BannerRequest::Hidden);
    network->ShowBanner(Banner);
    EXPECT_EQ(network->LastBannerRequest(), BannerRequest::Shown);
    network->HideBanner(Banner);
    EXPECT_EQ(network->LastBannerRequest(), BannerRequest::Hidden);
    // The hide and show calls made after the colour was set leave it unchanged.
    EXPECT_EQ(network->Status().bannerBackground, (Engine::Color{0, 0, 0, 0}));
}

TEST_F(SimAdNetworkTest, ABannerWithoutFillTriesAgainAfterItsRetryDelay) {
    Initialize();
    network->SetFill(AdFormat::Banner, false);
    network->CreateBanner(Banner, Engine::BannerPosition::BottomCenter);
    Frames(60);
    // Turning fill back on does not retry by itself; the banner waits out its delay, without
    // another create call.
    network->SetFill(AdFormat::Banner, true);
    // The failure came in frame 120, and 30 s are 1800 frames, so the banner loads in frame 1920.
    // This stops one frame before.
    Frames(30 * 60 - 1);
    EXPECT_FALSE(network->Status().bannerLoaded);
    Frames(1);
    EXPECT_TRUE(network->Status().bannerLoaded);
    EXPECT_THAT(recorder->InFrame(Frame()), ElementsAre("banner loaded unit-banner"));
}

TEST_F(SimAdNetworkTest, AFillSettingAppliesToLoadsThatCompleteAfterIt) {
    Initialize();
    network->LoadInterstitial(Inter);
    // The load was requested in frame 60 and is due in frame 120. Changing the setting in frame 90
    // still affects it, so fill is decided on completion and not on request.
    Frames(30);
    network->SetFill(AdFormat::Interstitial, false);  // the load in flight now finds nothing
    Frames(30);
    EXPECT_THAT(recorder->InFrame(Frame()),
                ElementsAre("interstitial loadfailed unit-inter No fill"));
}

TEST_F(SimAdNetworkTest, TheSameRunTwiceGivesTheSameEventsInTheSameFrames) {
    // Builds its own clock, runtime and network on each call, so nothing can carry over from the
    // first run to the second.
    auto run = [] {
        Engine::VirtualClock runClock;
        Engine::Runtime runRuntime{runClock};
        runRuntime.GetLog().SetEchoToStderr(false);
        SimAdNetwork net(runRuntime.Dispatcher());
        AttachToFrames(runRuntime, net);
        Testing::AdEventRecorder rec(net.Events(), runRuntime.GetTime());
        // The app's own pattern: every event answers with the next request.
        net.Events().onSdkInitialized.AddListener([&](const Engine::AdSdkConfiguration&) {
            net.LoadInterstitial(Inter);
            net.LoadRewardedAd(Rewarded);
            net.CreateBanner(Banner, Engine::BannerPosition::BottomCenter);
        });
        net.Events().interstitial.onLoaded.AddListener(
            [&](const std::string&, const Engine::AdInfo&) { net.ShowInterstitial(Inter); });
        net.Events().interstitial.onHidden.AddListener(
            [&](const std::string&, const Engine::AdInfo&) { net.LoadInterstitial(Inter); });
        net.SetSdkKey(Key);
        runRuntime.RunFrames(7);
        net.InitializeSdk({});
        for (int i = 0; i < 5; ++i) {
            runRuntime.RunFrames(97);
            // The result is ignored on purpose: the first close, in frame 104, comes before any ad
            // is up.
            net.CloseAd();
        }
        return rec.Texts();
    };
    const auto first = run();
    // Keeps two stalled runs from passing as equal. One initialization, three loads and three
    // rounds of hidden and loaded make ten. The fifth close follows the last frame, so its event
    // is not delivered.
    EXPECT_GE(first.size(), 10u);
    // The texts include frame numbers, so this compares timing as well as content and order.
    EXPECT_EQ(first, run());
}

TEST_F(SimAdNetworkTest, InitializationNeedsAKeyThatMatchesTheSettingsAndTheKeyIsNeverLogged) {
    SimAdSettings settings;
    settings.sdkKey = "the-right-key";
    // This network is not attached to the frames, so its time moves only through AdvanceTo. It
    // shares the fixture's log, which is where the refusals are counted.
    SimAdNetwork strict(runtime.Dispatcher(), settings, &runtime.GetLog());
    strict.InitializeSdk({});
    strict.SetSdkKey("a-wrong-key");
    strict.InitializeSdk({});
    // A minute is far beyond the delay, which shows that the requests were refused and not just
    // pending.
    strict.AdvanceTo(Engine::SecondsToTicks(60));
    EXPECT_FALSE(strict.IsInitialized());
    EXPECT_EQ(logs.Count("initialization refused"), 2);
    strict.SetSdkKey("the-right-key");
    strict.InitializeSdk({});
    // Requested at 60 s, it completes at 61 s. IsInitialized turns true during AdvanceTo, without
    // the dispatcher's queue being run.
    strict.AdvanceTo(Engine::SecondsToTicks(61));
    EXPECT_TRUE(strict.IsInitialized());
    EXPECT_FALSE(logs.Contains("key-"));
    EXPECT_FALSE(logs.Contains("right-key"));
}

TEST_F(SimAdNetworkTest, AnUnknownAdUnitFailsToLoadWithoutNamingTheUnit) {
    SimAdSettings settings;
    // Giving a format a unit id makes the network check ids for it; a load with a different id
    // fails.
    settings.unitIds[Engine::AdFormatIndex(AdFormat::Interstitial)] = Inter;
    settings.unitIds[Engine::AdFormatIndex(AdFormat::Banner)] = Banner;
    SimAdNetwork strict(runtime.Dispatcher(), settings, &runtime.GetLog());
    Testing::AdEventRecorder rec(strict.Events(), runtime.GetTime());
    strict.SetSdkKey(Key);
    strict.InitializeSdk({});
    strict.AdvanceTo(Engine::SecondsToTicks(1));
    strict.LoadInterstitial("unit-other");
    strict.LoadInterstitial(Inter);
    strict.AdvanceTo(Engine::SecondsToTicks(2));
    // AdvanceTo only queues the events, and this delivers them. No frame has run, so the recorder
    // stamps them with frame 0.
    runtime.Dispatcher().RunQueued(runtime.Routines());
    EXPECT_THAT(rec.Texts(),
                ElementsAre("0 initialized", "0 interstitial loadfailed unit-other Unknown ad unit",
                            "0 interstitial loaded unit-inter"));
    strict.CreateBanner("unit-other-banner", Engine::BannerPosition::BottomCenter);
    strict.ShowBanner("unit-other-banner");
    // Requests for an unknown banner unit are dropped without being recorded as the last request.
    EXPECT_EQ(strict.LastBannerRequest(), BannerRequest::None);
    // The app receives the unknown id in its failure event, but the log must not contain it.
    EXPECT_FALSE(logs.Contains("unit-other"));
}

TEST_F(SimAdNetworkTest, EventsStillQueuedWhenTheNetworkGoesAwayDoNothing) {
    Initialize();
    network->LoadInterstitial(Inter);
    // Completes the load without running a frame, which leaves its loaded event waiting in the
    // dispatcher.
    network->AdvanceTo(Engine::SecondsToTicks(100));
    EXPECT_EQ(runtime.Dispatcher().PendingCount(), 1u);
    // The recorder listens to the network's events, so it is released first.
    recorder.reset();
    network.reset();
    // The queue outlives the network. Running it must consume the leftover event without touching
    // the destroyed object.
    runtime.Dispatcher().RunQueued(runtime.Routines());
    EXPECT_EQ(runtime.Dispatcher().PendingCount(), 0u);
}

TEST(AdFormatWords, ParseTheConsoleWords) {
    EXPECT_EQ(ParseAdFormats("interstitial"), std::vector<AdFormat>{AdFormat::Interstitial});
    EXPECT_EQ(ParseAdFormats("rewarded"), std::vector<AdFormat>{AdFormat::Rewarded});
    EXPECT_EQ(ParseAdFormats("appopen"), std::vector<AdFormat>{AdFormat::AppOpen});
    EXPECT_EQ(ParseAdFormats("banner"), std::vector<AdFormat>{AdFormat::Banner});
    // "all" expands to the four formats, while a single word gives a list of one.
    EXPECT_EQ(ParseAdFormats("all")->size(), 4u);
    // The words are case-sensitive, and an unknown word gives no value instead of an empty list.
    EXPECT_EQ(ParseAdFormats("Interstitial"), std::nullopt);
    EXPECT_EQ(ParseAdFormats(""), std::nullopt);
}

}  // namespace
}  // namespace Larkspur::Platform
