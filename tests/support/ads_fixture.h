#pragma once

#include <memory>
#include <string>

#include "app/ads/ad_services.h"
#include "app/ads/ads_manager.h"
#include "engine/services/ad_sdk.h"
#include "tests/support/fake_ad_sdk.h"
#include "tests/support/runtime_fixture.h"

namespace Larkspur::Testing {

inline const std::string BannerUnit = "banner-unit";
inline const std::string InterUnit = "inter-unit";
inline const std::string RewardedUnit = "rewarded-unit";
inline const std::string AppOpenUnit = "appopen-unit";
inline const std::string SdkKey = "fake-sdk-key-for-tests";

// A runtime on the virtual clock with a fake ad SDK bound for injection. Controllers can be
// built directly with Services(); the ads manager is on its own object, started by
// StartScene (its Start runs in frame 1, the SDK is asked to initialize in frame 7).
class AdsFixture : public Engine::Testing::RuntimeFixture {
protected:
    AdsFixture() {
        runtime.Services().BindInstance<Engine::AdSdk>(sdk);
        manager = &Root().CreateChild("Ads").AddComponent<AdsManager>();
        manager->sdkKey = SdkKey;
        manager->bannerAdKey = BannerUnit;
        manager->interstitialAdKey = InterUnit;
        manager->rewardedAdKey = RewardedUnit;
        manager->appOpenAdKey = AppOpenUnit;
    }

    [[nodiscard]] AdServices Services() {
        return AdServices{sdk, *manager, runtime.GetLog(), runtime.GetTime()};
    }

    // Starts the scene and runs to the frame in which the SDK is asked to initialize.
    void StartAds() {
        runtime.StartScene();
        Frames(7);
    }
    // Starts, reports initialization and lets the first loads reach the SDK.
    void InitializeAds() {
        StartAds();
        sdk.RaiseInitialized();
        Frames(2);
    }

    FakeAdSdk sdk{runtime.GetTime()};
    AdsManager* manager = nullptr;
};

}  // namespace Larkspur::Testing
