/*
 * Brings the ad SDK up and routes the app's ad requests to one controller per format. Start
 * launches a routine that listens for the SDK's report, waits briefly and then initializes it; the
 * report builds the controllers, and isInitialized guards the calls that use them. Interstitial
 * and rewarded requests also pass CheckAdsLastTime, which measures the time since lastAdsShown
 * against adsDelay; a refused request still runs its callback, so the caller's flow goes on.
 * Inject has to run before Start, since the service pointers are null until then.
 */
#include "app/ads/ads_manager.h"

#include "app/ads/decimal_text.h"
#include "engine/injection/container.h"
#include "engine/scene/reflect.h"

namespace Larkspur {

AdsManager::AdsManager() = default;

AdsManager::~AdsManager() = default;

void AdsManager::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("sdkKey", sdkKey);
    reflector.Field("bannerAdKey", bannerAdKey);
    reflector.Field("interstitialAdKey", interstitialAdKey);
    reflector.Field("rewardedAdKey", rewardedAdKey);
    reflector.Field("appOpenAdKey", appOpenAdKey);
    reflector.Field("popupDelay", popupDelay);
    reflector.Field("adsDelay", adsDelay);
    reflector.Field("rewardedChance", rewardedChance);
    reflector.Listeners("OnOpenAdLoadedOnStart", OnOpenAdLoadedOnStart);
    reflector.Op("ShowBanner", std::function<void()>([this] { ShowBanner(); }));
    reflector.Op("HideBanner", std::function<void()>([this] { HideBanner(); }));
    reflector.Op("ShowAppOpenAd", std::function<void()>([this] { ShowAppOpenAd(); }));
    reflector.Op("LoadAppOpenAd", std::function<void()>([this] { LoadAppOpenAd(); }));
    reflector.Op("LoadInterstitialAd", std::function<void()>([this] { LoadInterstitialAd(); }));
}

void AdsManager::Inject(Engine::Container& container) {
    Component::Inject(container);
    sdk = &container.Resolve<Engine::AdSdk>();
    log = &container.Resolve<Engine::Log>();
    random = &container.Resolve<Engine::Random>();
    time = &container.Resolve<Engine::Time>();
}

void AdsManager::Start() {
    Component::Start();
    StartRoutine(StartRoutineSteps(), "AdsManager.Start");
}

Engine::Routine AdsManager::StartRoutineSteps() {
    // Pacing counts from this moment; left at 0, the first elapsed time would be measured from the
    // clock's own zero.
    lastAdsShown = time->WallNow();
    // The listener checks a token of this manager's lifetime rather than being removed at
    // destruction: the SDK may be gone by then.
    sdk->Events().onSdkInitialized.AddListener(
        [this, alive = std::weak_ptr<const bool>(lifetime)](
            const Engine::AdSdkConfiguration& configuration) {
            if (!alive.expired()) {
                OnSdkInitializedEvent(configuration);
            }
        });
    co_await Engine::WaitSeconds{0.1};
    sdk->SetSdkKey(sdkKey);
    // Asked for only after the listener above is in place, so the report that builds the
    // controllers cannot come unheard.
    sdk->InitializeSdk({});
}

void AdsManager::OnSdkInitializedEvent(const Engine::AdSdkConfiguration&) {
    if (isInitialized) {
        return;  // A second report would build a second set of controllers; one is enough.
    }
    // Set before LoadAppOpenAd below, which would otherwise drop the first load with a warning.
    isInitialized = true;
    const AdServices services{*sdk, *this, *log, *time};
    bannerController = std::make_unique<BannerAdController>(services, bannerAdKey);
    interstitialController =
        std::make_unique<InterstitialAdController>(services, interstitialAdKey);
    rewardedController = std::make_unique<RewardedAdController>(services, rewardedAdKey);
    openAppController = std::make_unique<AppOpenAdController>(services, appOpenAdKey);
    // Linked before the load is requested, so the first finished load is announced too. The
    // controller holds a plain pointer; the list is declared ahead of the controller in this class
    // and so is destroyed after it.
    openAppController->OnOpenAdLoadedOnStart = &OnOpenAdLoadedOnStart;
    // The interstitial and rewarded controllers start their first load in their constructors; the
    // app-open one waits for this call.
    LoadAppOpenAd();
}

void AdsManager::OnApplicationPause(bool paused) {
    Component::OnApplicationPause(paused);
    // Before initialization there is no controller to call. With no ad ready, ShowAd requests a
    // load instead of showing one.
    if (!paused && isInitialized) {
        openAppController->ShowAd();
    }
}

// Returns true when the caller must drop the request, so callers go on only when it returns false.
bool AdsManager::WarnIfNotInitialized(std::string_view operation) const {
    if (isInitialized) {
        return false;
    }
    log->Warning(std::string(operation) + " before the ad SDK is initialized: ignored");
    return true;
}

bool AdsManager::IsInterstitialReady() const {
    return isInitialized && interstitialController->IsAdReady();
}

bool AdsManager::IsRewardedReady() const {
    return isInitialized && rewardedController->IsAdReady();
}

void AdsManager::ShowAppOpenAd() {
    if (!WarnIfNotInitialized("ShowAppOpenAd")) {
        openAppController->ShowAd();
    }
}

void AdsManager::LoadAppOpenAd() {
    if (!WarnIfNotInitialized("LoadAppOpenAd")) {
        openAppController->LoadAd(0);
    }
}

void AdsManager::LoadInterstitialAd() {
    if (!WarnIfNotInitialized("LoadInterstitialAd")) {
        interstitialController->LoadInterstitialAd(0);
    }
}

void AdsManager::ShowBanner() {
    if (isInitialized) {
        bannerController->ShowBanner();
    }
}

void AdsManager::HideBanner() {
    if (isInitialized) {
        bannerController->HideBanner();
    }
}

bool AdsManager::CheckAdsLastTime() {
    const double elapsed = time->WallNow() - lastAdsShown;
    log->Info("CALT -> " + ShortestDecimal(elapsed));
    // The first check passes whatever the elapsed time and clears isFirstRun; after that only the
    // time counts. With adsDelay 5 and an interstitial closed at second 30, a check at 33 finds 3
    // and fails, one at 35 finds 5 and passes.
    if (elapsed >= adsDelay || isFirstRun) {
        isFirstRun = false;
        return true;
    }
    return false;
}

void AdsManager::ShowInterstitialAd(Engine::Callback<> onAdsShown, bool withLoadNext) {
    // isInitialized is tested first, so a request made too early does not use up the free first
    // pass.
    if (isInitialized && CheckAdsLastTime()) {
        interstitialController->ShowInterstitialAd(
            [this, onAdsShown = std::move(onAdsShown)](bool success) {
                // The time is moved before the callback runs, so a request made inside the
                // callback is already paced from this close. A failed show leaves the time as it
                // was.
                if (success) {
                    lastAdsShown = time->WallNow();
                }
                Engine::InvokeIfSet(onAdsShown);
            },
            withLoadNext);
    } else {
        Engine::InvokeIfSet(onAdsShown);
    }
}

void AdsManager::ShowRewardedAd(Engine::Callback<> onSuccessCallback,
                                Engine::Callback<> onFailCallback) {
    (void)onFailCallback;  // Part of the request's shape; no outcome calls it.
    if (isInitialized && CheckAdsLastTime()) {
        if (random->Chance(rewardedChance)) {
            // The outcome is ignored: with no ad ready the controller reports false and the
            // success callback still runs.
            rewardedController->ShowRewardedAd(
                [onSuccessCallback = std::move(onSuccessCallback)](bool) {
                    Engine::InvokeIfSet(onSuccessCallback);
                });
        } else {
            // The success callback travels on as the interstitial's, which runs it whether an ad
            // was shown or not.
            ShowInterstitialAd(std::move(onSuccessCallback), true);
        }
    } else {
        Engine::InvokeIfSet(onSuccessCallback);
    }
}

}  // namespace Larkspur
