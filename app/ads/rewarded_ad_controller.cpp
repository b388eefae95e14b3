/*
 * Keeps a rewarded ad in supply and links each show request to the SDK's reward event through the
 * stored OnSuccessCallback. Loads start in two ways, both ending in LoadRewardedAd: at once
 * through LoadAgain, after construction, a close or a display failure, or as a stored, delayed
 * retry after a failed load. A finished load clears the failure count that sets the retry's delay.
 */
#include "app/ads/rewarded_ad_controller.h"

namespace Larkspur {

RewardedAdController::RewardedAdController(const AdServices& adServices, std::string key)
    : AdControllerBase(adServices, std::move(key)) {
    auto& events = services.sdk.Events().rewarded;
    Subscribe(events.onLoaded, [this](const std::string& unit, const Engine::AdInfo& info) {
        OnRewardedAdLoadedEvent(unit, info);
    });
    Subscribe(events.onLoadFailed,
              [this](const std::string& unit, const Engine::AdErrorInfo& error) {
                  OnRewardedAdLoadFailedEvent(unit, error);
              });
    Subscribe(events.onHidden, [this](const std::string& unit, const Engine::AdInfo& info) {
        OnRewardedAdHiddenEvent(unit, info);
    });
    Subscribe(events.onDisplayFailed,
              [this](const std::string& unit, const Engine::AdErrorInfo& error,
                     const Engine::AdInfo& info) {
                  OnRewardedAdFailedToDisplayEvent(unit, error, info);
              });
    Subscribe(events.onReceivedReward,
              [this](const std::string& unit, const Engine::AdReward& reward,
                     const Engine::AdInfo& info) {
                  OnRewardedAdReceivedRewardEvent(unit, reward, info);
              });
    // Comes after the subscriptions, so the outcome of the first load finds its handlers in place.
    LoadAgain();
}

Engine::Routine RewardedAdController::LoadRewardedAd(float delay) {
    services.log.Warning("LOAD REWARDED");
    co_await Engine::WaitSeconds{delay};
    services.sdk.LoadRewardedAd(adsKey);
}

void RewardedAdController::ShowRewardedAd(Engine::Callback<bool> onSuccessCallback) {
    services.log.Warning("-->> ShowRewardedAd");
    // Stored before the SDK is asked to show, since the reward event reads it from here.
    OnSuccessCallback = std::move(onSuccessCallback);
    if (IsAdReady()) {
        services.sdk.ShowRewardedAd(adsKey);
    } else {
        // No load is requested on this path; it leaves any load or retry already under way
        // undisturbed.
        Report(false);
    }
}

bool RewardedAdController::IsAdReady() const {
    return services.sdk.IsRewardedAdReady(adsKey);
}

// Both outcomes pass through here: false from ShowRewardedAd when no ad is ready, true from the
// reward event.
void RewardedAdController::Report(bool rewarded) {
    // A copy: the callback may make the next request, which replaces the stored one.
    const Engine::Callback<bool> callback = OnSuccessCallback;
    Engine::InvokeIfSet(callback, rewarded);
}

// The delay is 0 whatever retryAttempt holds, so the back-off applies only to loads that failed.
void RewardedAdController::LoadAgain() {
    (void)StartJob(LoadRewardedAd(0), "LoadRewardedAd");
}

// The SDK's events are per format; with one unit per format the unit id needs no check.
void RewardedAdController::OnRewardedAdLoadedEvent(const std::string&, const Engine::AdInfo&) {
    services.log.Warning("REWARDED LOADED");
    retryAttempt = 0;
}

void RewardedAdController::OnRewardedAdLoadFailedEvent(const std::string&,
                                                       const Engine::AdErrorInfo& errorInfo) {
    services.log.Warning("REWARDED LOAD FAILED " + errorInfo.message);
    retryAttempt += 1;
    // On the third failure in a row retryAttempt is 3 and the retry waits 8 seconds. The delays
    // are powers of two from 2 to 64, which a float holds exactly. Storing the job means that a
    // further failure replaces a waiting retry instead of adding a second one.
    StoreLoadJob(LoadRewardedAd(static_cast<float>(BackoffDelay())), "LoadRewardedAd");
}

void RewardedAdController::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                            const Engine::AdErrorInfo&,
                                                            const Engine::AdInfo&) {
    // A display failure is not a load failure: retryAttempt stays as it is and the next load does
    // not wait.
    LoadAgain();
}

// Closing says nothing about the reward, which has its own event. The stored callback is left
// untouched, so a reward event that arrives after the close still finds it.
void RewardedAdController::OnRewardedAdHiddenEvent(const std::string&, const Engine::AdInfo&) {
    LoadAgain();
}

void RewardedAdController::OnRewardedAdReceivedRewardEvent(const std::string&,
                                                           const Engine::AdReward&,
                                                           const Engine::AdInfo&) {
    // The reward's content is not read; the requester learns only that it was earned.
    Report(true);
}

}  // namespace Larkspur
