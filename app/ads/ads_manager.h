#pragma once

#include <memory>
#include <string>

#include "app/ads/app_open_ad_controller.h"
#include "app/ads/banner_ad_controller.h"
#include "app/ads/interstitial_ad_controller.h"
#include "app/ads/rewarded_ad_controller.h"
#include "engine/core/callback.h"
#include "engine/core/listener_list.h"
#include "engine/random/random.h"
#include "engine/scene/component.h"
#include "engine/time/clock.h"

namespace Larkspur {

// The one way the app reaches advertising. It starts the ad SDK at launch, owns one
// controller per format once the SDK is initialized, offers the screens the banner, the paced
// interstitial, the rewarded flow and the app-open ad, and shows an app-open ad on every
// return to the foreground after initialization.
//
// Pacing: a full-screen request passes when at least adsDelay seconds of the local wall clock
// have passed since launch or since the last shown interstitial closed, or when it is the
// first check to pass since start. A wall clock set back keeps the check closed until the
// elapsed time again reaches adsDelay.
//
// Each callback given to ShowInterstitialAd or ShowRewardedAd runs at most once per request
// (the tables of the rewarded flow allow none), possibly at once inside the call. It must
// queue its screen work on the main-thread dispatcher rather than touch a screen itself.
//
// Needs Engine::AdSdk bound in the container (the program binds its ad backend). The SDK key
// and the unit ids are authored in the scene data; they are never written to the log.
// Main thread only.
class AdsManager : public Engine::Component {
public:
    AdsManager();
    ~AdsManager() override;

    [[nodiscard]] bool IsInitialized() const { return isInitialized; }
    [[nodiscard]] float PopupDelay() const { return popupDelay; }

    [[nodiscard]] bool IsInterstitialReady() const;
    [[nodiscard]] bool IsRewardedReady() const;
    // These three use the controllers, which exist only once the SDK is initialized; before
    // that they write a warning and do nothing.
    void ShowAppOpenAd();
    void LoadAppOpenAd();
    void LoadInterstitialAd();
    // Dropped before initialization.
    void ShowBanner();
    void HideBanner();
    // A paced interstitial; `onAdsShown` (may be empty) runs once the flow is over, at once
    // when no ad is shown.
    void ShowInterstitialAd(Engine::Callback<> onAdsShown, bool withLoadNext);
    // The rewarded flow. `onFailCallback` is accepted and never invoked.
    void ShowRewardedAd(Engine::Callback<> onSuccessCallback, Engine::Callback<> onFailCallback);

    // Raised each time an app-open ad has finished loading.
    Engine::ListenerList<> OnOpenAdLoadedOnStart;

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    // Authored settings, with their constructor defaults. The key and the unit ids have none:
    // they are the deployment's, given by the scene data.
    std::string sdkKey;
    std::string bannerAdKey;
    std::string interstitialAdKey;
    std::string rewardedAdKey;
    std::string appOpenAdKey;
    float popupDelay = 3;
    float adsDelay = 5;
    float rewardedChance = 0.8f;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Routine StartRoutineSteps();
    void OnSdkInitializedEvent(const Engine::AdSdkConfiguration& configuration);
    [[nodiscard]] bool CheckAdsLastTime();
    [[nodiscard]] bool WarnIfNotInitialized(std::string_view operation) const;

    Engine::AdSdk* sdk = nullptr;
    Engine::Log* log = nullptr;
    Engine::Random* random = nullptr;
    const Engine::Time* time = nullptr;

    bool isInitialized = false;
    std::unique_ptr<BannerAdController> bannerController;
    std::unique_ptr<InterstitialAdController> interstitialController;
    std::unique_ptr<RewardedAdController> rewardedController;
    std::unique_ptr<AppOpenAdController> openAppController;
    bool isFirstRun = true;
    Engine::WallSeconds lastAdsShown = 0;
    std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);
};

}  // namespace Larkspur
