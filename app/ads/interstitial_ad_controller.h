#pragma once

#include <string>

#include "app/ads/ad_controller_base.h"
#include "engine/core/callback.h"

namespace Larkspur {

// Keeps an interstitial loaded and turns the SDK's events into one callback per show
// request: true once a shown ad has closed, false when none was ready or it failed to
// display. Every close, display failure and load failure starts the next load (failures
// after the back-off delay). Created by the ads manager at initialization; main thread.
class InterstitialAdController : public AdControllerBase {
public:
    // Subscribes to the SDK's interstitial events and starts the first load. That first job
    // is not stored, so a later LoadInterstitialAd never kills it.
    InterstitialAdController(const AdServices& services, std::string adsKey);

    // Replaces the pending stored load by a new one that waits `delay` seconds.
    void LoadInterstitialAd(double delay);
    // The load routine: waits, then asks the SDK.
    Engine::Routine LoadInterstitial(double delay);
    // Shows a loaded interstitial; with none ready, reports false at once. `onAdsShown`
    // replaces the callback of the previous request and may be empty.
    void ShowInterstitialAd(Engine::Callback<bool> onAdsShown, bool withLoadNext);
    [[nodiscard]] bool IsAdReady() const;

    void OnInterstitialLoadedEvent(const std::string& adUnitId, const Engine::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId,
                                       const Engine::AdErrorInfo& errorInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                              const Engine::AdErrorInfo& errorInfo,
                                              const Engine::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const Engine::AdInfo& adInfo);

private:
    // The callback of the latest show request; not cleared after it is invoked.
    Engine::Callback<bool> OnAdsShown;
    bool withLoadNext = true;
};

}  // namespace Larkspur
