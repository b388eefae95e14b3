/*
 * Runs the cycle of loading, showing and reloading an interstitial, driven by the SDK's events. A
 * show request stores its callback and its withLoadNext choice, and the close or display-failure
 * event that arrives later picks them up. Load failures raise retryAttempt, which lengthens the
 * wait before the next try, and a finished load sets it back to zero.
 */
#include "app/ads/interstitial_ad_controller.h"

namespace Larkspur {

InterstitialAdController::InterstitialAdController(const AdServices& adServices, std::string key)
    : AdControllerBase(adServices, std::move(key)) {
    withLoadNext = true;
    auto& events = services.sdk.Events().interstitial;
    Subscribe(events.onLoaded, [this](const std::string& unit, const Engine::AdInfo& info) {
        OnInterstitialLoadedEvent(unit, info);
    });
    Subscribe(events.onLoadFailed,
              [this](const std::string& unit, const Engine::AdErrorInfo& error) {
                  OnInterstitialLoadFailedEvent(unit, error);
              });
    Subscribe(events.onDisplayFailed,
              [this](const std::string& unit, const Engine::AdErrorInfo& error,
                     const Engine::AdInfo& info) {
                  OnInterstitialAdFailedToDisplayEvent(unit, error, info);
              });
    Subscribe(events.onHidden, [this](const std::string& unit, const Engine::AdInfo& info) {
        OnInterstitialHiddenEvent(unit, info);
    });
    (void)StartJob(LoadInterstitial(0), "LoadInterstitial");
}

void InterstitialAdController::LoadInterstitialAd(double delay) {
    services.log.Warning("LOAD AD");
    // A retry still waiting out its back-off is killed here, so the newest delay counts: a call
    // with 0 during a 64-second wait brings the load forward. retryAttempt is left alone, so
    // another failure continues the back-off from where it stood.
    StoreLoadJob(LoadInterstitial(static_cast<float>(delay)), "LoadInterstitial");
}

Engine::Routine InterstitialAdController::LoadInterstitial(float delay) {
    co_await Engine::WaitSeconds{delay};
    services.log.Info("LOAD INTER");
    services.sdk.LoadInterstitial(adsKey);
}

void InterstitialAdController::ShowInterstitialAd(Engine::Callback<bool> onAdsShown,
                                                  bool loadNext) {
    services.log.Info("-->> ShowInterstitialAd");
    // Both values are stored before the SDK is asked to show, because the event handlers read them
    // when the outcome arrives.
    withLoadNext = loadNext;
    OnAdsShown = std::move(onAdsShown);
    if (IsAdReady()) {
        // Nothing is reported at this point; the hidden or display-failure event does that later.
        services.sdk.ShowInterstitial(adsKey);
    } else {
        Report(false);
    }
}

void InterstitialAdController::Report(bool shown) {
    // A copy: the callback may make the next request, which replaces the stored one.
    const Engine::Callback<bool> callback = OnAdsShown;
    Engine::InvokeIfSet(callback, shown);
}

bool InterstitialAdController::IsAdReady() const {
    return services.sdk.IsInterstitialReady(adsKey);
}

// The SDK's events are per format; with one unit per format the unit id needs no check.
void InterstitialAdController::OnInterstitialLoadedEvent(const std::string&,
                                                         const Engine::AdInfo&) {
    // The back-off starts afresh: after waits of 2, 4 and 8 seconds and then a success, the next
    // failure waits 2 again.
    retryAttempt = 0;
}

void InterstitialAdController::OnInterstitialLoadFailedEvent(const std::string&,
                                                             const Engine::AdErrorInfo&) {
    // Counted before the delay is computed; the other way round the first wait would be 1 second
    // instead of 2.
    retryAttempt += 1;
    LoadInterstitialAd(BackoffDelay());
}

void InterstitialAdController::OnInterstitialAdFailedToDisplayEvent(const std::string&,
                                                                    const Engine::AdErrorInfo&,
                                                                    const Engine::AdInfo&) {
    Report(false);
    // Reloads without back-off and whatever withLoadNext says, and does not count as a load
    // failure.
    LoadInterstitialAd(0);
}

void InterstitialAdController::OnInterstitialHiddenEvent(const std::string&,
                                                         const Engine::AdInfo&) {
    // This true is what makes the ads manager restart its pacing from the moment of closing.
    Report(true);
    // When the request declined the next load, none starts here; a later LoadInterstitialAd call
    // has to bring it.
    if (withLoadNext) {
        LoadInterstitialAd(0);
    }
}

}  // namespace Larkspur
