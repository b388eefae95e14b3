#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/ads/ads_manager.h"
#include "platform/sim/sim_ad_frame_hook.h"
#include "platform/sim/sim_ad_network.h"
#include "tests/support/runtime_fixture.h"

namespace Larkspur::Platform {
namespace {

using Engine::AdFormat;

// The ads manager on the simulated network with its own thread, frame by frame.
class AdsOnSimNetworkThreadTest : public Engine::Testing::RuntimeFixture {
protected:
    AdsOnSimNetworkThreadTest() {
        SimAdSettings settings;
        settings.sdkKey = "sim-key";
        settings.unitIds = {"b-unit", "i-unit", "r-unit", "o-unit"};
        network = std::make_unique<SimAdNetwork>(runtime.Dispatcher(), settings, &runtime.GetLog());
        AttachToFrames(runtime, *network);
        runtime.Services().BindInstance<Engine::AdSdk>(*network);
        manager = &Root().CreateChild("Ads").AddComponent<AdsManager>();
        manager->sdkKey = "sim-key";
        manager->bannerAdKey = "b-unit";
        manager->interstitialAdKey = "i-unit";
        manager->rewardedAdKey = "r-unit";
        manager->appOpenAdKey = "o-unit";
        manager->OnOpenAdLoadedOnStart.AddListener([this] {
            ++appOpenLoads;
            offMainThread += std::this_thread::get_id() == mainThread ? 0 : 1;
        });
        runtime.StartScene();
    }

    std::unique_ptr<SimAdNetwork> network;
    AdsManager* manager = nullptr;
    const std::thread::id mainThread = std::this_thread::get_id();
    int appOpenLoads = 0;
    int offMainThread = 0;
};

TEST_F(AdsOnSimNetworkThreadTest, LaunchInitializesInFrameSixtySevenAndLoadsOneSecondLater) {
    Frames(66);
    EXPECT_FALSE(manager->IsInitialized());
    Frames(1);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(network->LastBannerRequest(), BannerRequest::Hidden);
    Frames(61);  // frame 128: the loads reached the network in frame 69
    EXPECT_FALSE(manager->IsInterstitialReady());
    Frames(1);
    EXPECT_TRUE(manager->IsInterstitialReady());
    EXPECT_TRUE(manager->IsRewardedReady());
    EXPECT_EQ(appOpenLoads, 1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "LOADED -> 2.15"));
    EXPECT_FALSE(capture.Contains("sim-key"));
    EXPECT_FALSE(capture.Contains("-unit"));
}

TEST_F(AdsOnSimNetworkThreadTest, AnInterstitialClosedByTheScriptCompletesTheRequestNextFrame) {
    Frames(129);
    int done = 0;
    manager->ShowInterstitialAd([&] { ++done; }, true);
    EXPECT_EQ(network->AdUp(), AdFormat::Interstitial);
    Frames(10);
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(network->CloseAd());
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(network->AdUp(), std::nullopt);
}

TEST_F(AdsOnSimNetworkThreadTest, ABurstOfTenThousandAppOpenLoadsIsHeardWholeOnTheMainThread) {
    Frames(129);  // the first app-open ad is loaded; show it and close it
    manager->ShowAppOpenAd();
    ASSERT_EQ(network->AdUp(), AdFormat::AppOpen);
    network->CloseAd();
    Frames(1);  // hidden: the next load is on its way through a job
    appOpenLoads = 0;
    constexpr int Burst = 10'000;
    for (int i = 0; i < Burst; ++i) {
        runtime.GetInput().QueuePause(false);  // each resume asks the network at once
    }
    Frames(1);
    Frames(120);
    EXPECT_EQ(appOpenLoads, Burst + 1);  // the burst and the reload after the close
    EXPECT_EQ(offMainThread, 0);
}

}  // namespace
}  // namespace Larkspur::Platform
