#pragma once

#include <string>

#include "app/ads/ad_controller_base.h"
#include "engine/core/listener_list.h"

namespace Larkspur {

// Keeps an app-open ad loaded (with the back-off of the full-screen controllers), announces
// every finished load, and shows the ad when asked. Main thread.
class AppOpenAdController : public AdControllerBase {
public:
    // Subscribes to the SDK's app-open events; starts no load (the ads manager asks next).
    AppOpenAdController(const AdServices& services, std::string adsKey);

    // Replaces the pending load by a new one that waits `delay` seconds.
    void LoadAd(double delay);
    // The load routine: waits, then asks the SDK.
    Engine::Routine LoadAdJob(double delay);
    // Shows a loaded ad, or else asks the SDK for one at once, past the stored job and the
    // back-off.
    void ShowAd();

    void OnAdLoadedEvent(const std::string& adUnitId, const Engine::AdInfo& adInfo);
    void OnAdLoadFailedEvent(const std::string& adUnitId, const Engine::AdErrorInfo& errorInfo);
    void OnAdHiddenEvent(const std::string& adUnitId, const Engine::AdInfo& adInfo);
    // A display failure reloads at once, as a close does, so an ad stays loaded.
    void OnAdDisplayFailedEvent(const std::string& adUnitId, const Engine::AdErrorInfo& errorInfo,
                                const Engine::AdInfo& adInfo);

    // Raised after every successful load, inside the loaded handler. The ads manager points
    // it at its own list of the same name, so both names mean one list; unset, nothing is
    // raised.
    Engine::ListenerList<>* OnOpenAdLoadedOnStart = nullptr;
};

}  // namespace Larkspur
