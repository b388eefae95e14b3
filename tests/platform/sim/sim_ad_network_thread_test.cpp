/*
 * Tests the simulated ad network with two threads in play: events must be raised on the thread
 * that runs the frames, while status queries may come from another one. Requests are made between
 * frames, their events reach the recorder during RunFrames, and the assertions then read the
 * recorded list. The fixture's constructor attaches the network to the frames and initializes it,
 * which both tests rely on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/runtime/runtime.h"
#include "platform/sim/sim_ad_frame_hook.h"
#include "platform/sim/sim_ad_network.h"
#include "tests/support/ad_event_recorder.h"

namespace Larkspur::Platform {
namespace {

using Engine::AdFormat;

class SimAdNetworkThreadTest : public ::testing::Test {
protected:
    SimAdNetworkThreadTest() {
        runtime.GetLog().SetEchoToStderr(false);
        AttachToFrames(runtime, network);
        network.SetSdkKey("key");
        network.InitializeSdk({});
        runtime.RunFrames(60);
    }

    Engine::VirtualClock clock;
    Engine::Runtime runtime{clock};
    // Stands between the runtime, whose dispatcher and log it is given, and the recorder, which
    // subscribes to its events. Members are built in the order declared, so moving one breaks the
    // others.
    SimAdNetwork network{runtime.Dispatcher(), {}, &runtime.GetLog()};
    Testing::AdEventRecorder recorder{network.Events(), runtime.GetTime()};
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(SimAdNetworkThreadTest, ABurstOfTenThousandEventsArrivesWholeOnTheMainThread) {
    ASSERT_TRUE(network.IsInitialized());
    // Drops what initialization recorded, so the counts and indexes below begin with the burst.
    recorder.Clear();
    constexpr int Burst = 10'000;
    for (int i = 0; i < Burst; ++i) {
        const std::string unit = "unit-" + std::to_string(i);
        switch (i % 3) {
            case 0:
                network.LoadInterstitial(unit);
                break;
            case 1:
                network.LoadRewardedAd(unit);
                break;
            default:
                network.ShowAppOpenAd(unit);  // nothing loaded: a display failure
                break;
        }
    }
    runtime.RunFrames(1);
    // From 0 to 9999 the remainder 2 occurs 3333 times, which 10000 / 3 also gives; remainder 1
    // occurs 3333 times and 0 occurs 3334 times. The failures fill indexes 0 to 3332, so index
    // 3333 holds the first load.
    const auto displayFailures = static_cast<std::size_t>(Burst / 3);
    ASSERT_EQ(recorder.Entries().size(), displayFailures);  // the immediate ones first
    runtime.RunFrames(60);
    ASSERT_EQ(recorder.Entries().size(), static_cast<std::size_t>(Burst));
    std::size_t onMain = 0;
    for (const auto& entry : recorder.Entries()) {
        onMain += entry.thread == mainThread ? 1 : 0;
    }
    EXPECT_EQ(onMain, static_cast<std::size_t>(Burst));
    // In the order requested, within each frame.
    EXPECT_EQ(recorder.Entries()[displayFailures].text, "interstitial loaded unit-0");
    EXPECT_EQ(recorder.Entries().back().text, "interstitial loaded unit-9999");
}

TEST_F(SimAdNetworkThreadTest, QueriesFromAnotherThreadAreSafeWhileFramesRun) {
    std::atomic<bool> stop{false};
    std::atomic<int> seenUp{0};
    std::thread watcher([&] {
        while (!stop.load()) {
            const SimAdStatus status = network.Status();
            seenUp += status.adUp.has_value() ? 1 : 0;
            (void)network.LastBannerRequest();
            (void)network.IsInterstitialReady("unit");
        }
    });
    network.CreateBanner("banner", Engine::BannerPosition::BottomCenter);
    for (int round = 0; round < 20; ++round) {
        network.LoadInterstitial("unit");
        runtime.RunFrames(60);
        network.ShowInterstitial("unit");
        network.ShowBanner("banner");
        runtime.RunFrames(3);
        network.CloseAd();
        network.HideBanner("banner");
    }
    runtime.RunFrames(1);  // the last close reaches the app
    stop = true;
    // The watcher's lambda refers to locals of this test, and destroying a std::thread that is
    // still joinable ends the program, so it is stopped and joined before the test returns.
    watcher.join();
    int hidden = 0;
    for (const auto& entry : recorder.Entries()) {
        hidden += entry.text == "interstitial hidden unit" ? 1 : 0;
    }
    EXPECT_EQ(hidden, 20);
}

}  // namespace
}  // namespace Larkspur::Platform
