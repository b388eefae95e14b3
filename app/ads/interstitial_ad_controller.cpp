/*
 * Loads and shows interstitials through the SDK and answers each show request from the SDK's
 * events. ShowInterstitialAd stores the callback and the reload choice, and the display-failed and
 * hidden handlers later read them. Loads run as jobs that wait and then call the SDK; a failed
 * load starts the next one after the back-off.
 */
#include "app/ads/interstitial_ad_controller.h"

namespace Larkspur {

InterstitialAdController::InterstitialAdController(const AdServices& adServices, std::string key)
    : AdControllerBase(adServices, std::move(key)) {
    withLoadNext = true;
    SubscribeFullScreen(services.sdk.Events().interstitial, *this,
                        &InterstitialAdController::OnInterstitialLoadedEvent,
                        &InterstitialAdController::OnInterstitialLoadFailedEvent,
                        &InterstitialAdController::OnInterstitialAdFailedToDisplayEvent,
                        &InterstitialAdController::OnInterstitialHiddenEvent);
    (void)StartJob(LoadInterstitial(0), "LoadInterstitial");
}

void InterstitialAdController::LoadInterstitialAd(double delay) {
    services.log.Warning("LOAD AD");
    // Storing the job cancels a load that is still waiting, but retryAttempt stays. A call with
    // delay 0 during the 16-second wait of the fourth failure loads without that wait, and a fifth
    // failure then waits 32.
    StoreLoadJob(LoadInterstitial(delay), "LoadInterstitial");
}

Engine::Routine InterstitialAdController::LoadInterstitial(double delay) {
    co_await Engine::WaitSeconds{delay};
    services.log.Info("LOAD INTER");
    services.sdk.LoadInterstitial(adsKey);
}

void InterstitialAdController::ShowInterstitialAd(Engine::Callback<bool> onAdsShown,
                                                  bool loadNext) {
    services.log.Info("-->> ShowInterstitialAd");
    // Both values are stored before the SDK is asked to show, because its event handlers read
    // them.
    withLoadNext = loadNext;
    OnAdsShown = std::move(onAdsShown);
    if (IsAdReady()) {
        services.sdk.ShowInterstitial(adsKey);
    } else {
        // No load is started here; the next one comes from the event handlers or from
        // LoadInterstitialAd.
        ReportOutcome(OnAdsShown, false);
    }
}

bool InterstitialAdController::IsAdReady() const {
    return services.sdk.IsInterstitialReady(adsKey);
}

// The SDK's events are per format; with one unit per format the unit id needs no check.
void InterstitialAdController::OnInterstitialLoadedEvent(const std::string&,
                                                         const Engine::AdInfo&) {
    ResetBackoff();
}

void InterstitialAdController::OnInterstitialLoadFailedEvent(const std::string&,
                                                             const Engine::AdErrorInfo&) {
    LoadInterstitialAd(BackoffAfterFailure());
}

void InterstitialAdController::OnInterstitialAdFailedToDisplayEvent(const std::string&,
                                                                    const Engine::AdErrorInfo&,
                                                                    const Engine::AdInfo&) {
    ReportOutcome(OnAdsShown, false);
    // Reloads whatever withLoadNext says; that choice applies to a close only.
    LoadInterstitialAd(0);
}

void InterstitialAdController::OnInterstitialHiddenEvent(const std::string&,
                                                         const Engine::AdInfo&) {
    ReportOutcome(OnAdsShown, true);
    // Read after the callback has run, so a show request made inside it has already set this
    // value. When false, the next load has to be requested through LoadInterstitialAd.
    if (withLoadNext) {
        LoadInterstitialAd(0);
    }
}

}  // namespace Larkspur
