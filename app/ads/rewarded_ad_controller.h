#pragma once

#include <string>

#include "app/ads/ad_controller_base.h"
#include "engine/core/callback.h"

namespace Larkspur {

// Keeps a rewarded ad loaded and reports a show request once at most: true when the SDK
// reports the reward, false at once when no ad was ready. A rewarded ad that is closed
// without its reward, or fails to display, reports nothing; either starts the next load.
// Created by the ads manager at initialization; main thread.
class RewardedAdController : public AdControllerBase {
public:
    // Subscribes to the SDK's rewarded events and starts the first load (not stored).
    RewardedAdController(const AdServices& services, std::string adsKey);

    // The load routine: writes "LOAD REWARDED" before it waits, then asks the SDK.
    Engine::Routine LoadRewardedAd(double delay);
    // `onSuccessCallback` replaces the callback of the previous request and may be empty.
    void ShowRewardedAd(Engine::Callback<bool> onSuccessCallback);
    [[nodiscard]] bool IsAdReady() const;

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const Engine::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId,
                                     const Engine::AdErrorInfo& errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                          const Engine::AdErrorInfo& errorInfo,
                                          const Engine::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const Engine::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId,
                                         const Engine::AdReward& reward,
                                         const Engine::AdInfo& adInfo);

private:
    // A load after a close or a display failure: neither stored nor killing the stored one.
    void LoadAgain();

    // The callback of the latest show request; not cleared after it is invoked.
    Engine::Callback<bool> OnSuccessCallback;
};

}  // namespace Larkspur
