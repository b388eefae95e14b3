#include "app/ads/app_open_ad_controller.h"

#include "app/ads/decimal_text.h"

namespace Larkspur {

AppOpenAdController::AppOpenAdController(const AdServices& adServices, std::string key)
    : AdControllerBase(adServices, std::move(key)) {
    SubscribeFullScreen(services.sdk.Events().appOpen, *this, &AppOpenAdController::OnAdLoadedEvent,
                        &AppOpenAdController::OnAdLoadFailedEvent,
                        &AppOpenAdController::OnAdDisplayFailedEvent,
                        &AppOpenAdController::OnAdHiddenEvent);
}

void AppOpenAdController::LoadAd(double delay) {
    StoreLoadJob(LoadAdJob(delay), "LoadAdJob");
}

Engine::Routine AppOpenAdController::LoadAdJob(double delay) {
    co_await Engine::WaitSeconds{delay};
    services.sdk.LoadAppOpenAd(adsKey);
}

void AppOpenAdController::ShowAd() {
    if (services.sdk.IsAppOpenAdReady(adsKey)) {
        services.sdk.ShowAppOpenAd(adsKey);
    } else {
        services.sdk.LoadAppOpenAd(adsKey);
    }
}

// The SDK's events are per format; with one unit per format the unit id needs no check.
void AppOpenAdController::OnAdLoadedEvent(const std::string&, const Engine::AdInfo&) {
    const auto sinceStart = static_cast<float>(services.time.RealtimeSinceStartup());
    services.log.Warning("LOADED -> " + ShortestDecimal(sinceStart));
    ResetBackoff();
    if (OnOpenAdLoadedOnStart != nullptr) {
        OnOpenAdLoadedOnStart->Invoke();
    }
}

void AppOpenAdController::OnAdLoadFailedEvent(const std::string&, const Engine::AdErrorInfo&) {
    LoadAd(BackoffAfterFailure());
}

void AppOpenAdController::OnAdHiddenEvent(const std::string&, const Engine::AdInfo&) {
    LoadAd(0);
}

// A shown ad is used up whether or not it could be displayed; without a new load the next
// return to the foreground would find none.
void AppOpenAdController::OnAdDisplayFailedEvent(const std::string&, const Engine::AdErrorInfo&,
                                                 const Engine::AdInfo&) {
    LoadAd(0);
}

}  // namespace Larkspur
