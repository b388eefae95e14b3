/*
 * Loads and shows rewarded ads through the SDK and passes the reward on to the latest show
 * request. The callback stored by ShowRewardedAd is run by the reward event, while the hidden and
 * display-failed events only start the next load. Failed loads are retried through the stored job
 * after the back-off; the other loads start without touching that job.
 */
#include "app/ads/rewarded_ad_controller.h"

namespace Larkspur {

RewardedAdController::RewardedAdController(const AdServices& adServices, std::string key)
    : AdControllerBase(adServices, std::move(key)) {
    auto& events = services.sdk.Events().rewarded;
    SubscribeFullScreen(events, *this, &RewardedAdController::OnRewardedAdLoadedEvent,
                        &RewardedAdController::OnRewardedAdLoadFailedEvent,
                        &RewardedAdController::OnRewardedAdFailedToDisplayEvent,
                        &RewardedAdController::OnRewardedAdHiddenEvent);
    // SubscribeFullScreen covers only the four events shared by the full-screen formats, so the
    // reward event is added separately.
    Subscribe(events.onReceivedReward, *this,
              &RewardedAdController::OnRewardedAdReceivedRewardEvent);
    // Comes after the subscriptions, so the handlers are in place for the result of the first
    // load.
    LoadAgain();
}

Engine::Routine RewardedAdController::LoadRewardedAd(double delay) {
    services.log.Warning("LOAD REWARDED");
    co_await Engine::WaitSeconds{delay};
    services.sdk.LoadRewardedAd(adsKey);
}

void RewardedAdController::ShowRewardedAd(Engine::Callback<bool> onSuccessCallback) {
    services.log.Warning("-->> ShowRewardedAd");
    // Stored before the ad is shown, since the reward handler reads it. An earlier request that
    // got no reward loses its callback here without a report.
    OnSuccessCallback = std::move(onSuccessCallback);
    if (IsAdReady()) {
        services.sdk.ShowRewardedAd(adsKey);
    } else {
        ReportOutcome(OnSuccessCallback, false);
    }
}

bool RewardedAdController::IsAdReady() const {
    return services.sdk.IsRewardedAdReady(adsKey);
}

// Uses StartJob alone, so a retry waiting in loadAdJob is not cancelled by a close or a display
// failure.
void RewardedAdController::LoadAgain() {
    (void)StartJob(LoadRewardedAd(0), "LoadRewardedAd");
}

// The SDK's events are per format; with one unit per format the unit id needs no check.
void RewardedAdController::OnRewardedAdLoadedEvent(const std::string&, const Engine::AdInfo&) {
    services.log.Warning("REWARDED LOADED");
    ResetBackoff();
}

void RewardedAdController::OnRewardedAdLoadFailedEvent(const std::string&,
                                                       const Engine::AdErrorInfo& errorInfo) {
    services.log.Warning("REWARDED LOAD FAILED " + errorInfo.message);
    // A further failure replaces the retry still waiting, so at most one stored retry is pending.
    // The third failure in a row waits 8 seconds.
    StoreLoadJob(LoadRewardedAd(BackoffAfterFailure()), "LoadRewardedAd");
}

void RewardedAdController::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                            const Engine::AdErrorInfo&,
                                                            const Engine::AdInfo&) {
    LoadAgain();
}

void RewardedAdController::OnRewardedAdHiddenEvent(const std::string&, const Engine::AdInfo&) {
    LoadAgain();
}

void RewardedAdController::OnRewardedAdReceivedRewardEvent(const std::string&,
                                                           const Engine::AdReward&,
                                                           const Engine::AdInfo&) {
    // Only this event reports true; the hidden handler cannot tell whether a reward was given.
    ReportOutcome(OnSuccessCallback, true);
}

}  // namespace Larkspur
