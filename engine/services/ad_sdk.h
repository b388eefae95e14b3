#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/listener_list.h"
#include "engine/core/math.h"

namespace Engine {

// The ad formats a mediation SDK serves, each by ad unit id.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

inline constexpr int AdFormatCount = 4;

[[nodiscard]] constexpr int AdFormatIndex(AdFormat format) {
    return static_cast<int>(format);
}

// What the SDK tells about an ad it loaded or showed.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
};

// Why a load or a display failed. `message` is the SDK's own text, meant for a log line.
struct AdErrorInfo {
    int code = 0;
    std::string message;
};

// The reward of a rewarded ad, as the SDK's dashboard configures it.
struct AdReward {
    std::string label;
    int amount = 0;
};

// What the SDK reports with its initialization; the app does not use it.
struct AdSdkConfiguration {
    std::string countryCode;
};

enum class BannerPosition { BottomCenter };

// Events of the banner. The banner loads and refreshes by itself once created.
struct BannerAdEvents {
    ListenerList<const std::string&, const AdInfo&> onLoaded;
    ListenerList<const std::string&, const AdErrorInfo&> onLoadFailed;
};

// Events of a full-screen format (interstitial, app-open). Each carries the ad unit id first.
struct FullScreenAdEvents {
    ListenerList<const std::string&, const AdInfo&> onLoaded;
    ListenerList<const std::string&, const AdErrorInfo&> onLoadFailed;
    ListenerList<const std::string&, const AdErrorInfo&, const AdInfo&> onDisplayFailed;
    ListenerList<const std::string&, const AdInfo&> onHidden;
};

// The rewarded format adds the reward, reported while the ad is still up (before hidden).
struct RewardedAdEvents : FullScreenAdEvents {
    ListenerList<const std::string&, const AdReward&, const AdInfo&> onReceivedReward;
};

// Every event the SDK raises, grouped by format. Listeners are added on the main thread.
struct AdSdkEvents {
    AdSdkEvents() = default;
    AdSdkEvents(const AdSdkEvents&) = delete;
    AdSdkEvents& operator=(const AdSdkEvents&) = delete;

    ListenerList<const AdSdkConfiguration&> onSdkInitialized;
    BannerAdEvents banner;
    FullScreenAdEvents interstitial;
    RewardedAdEvents rewarded;
    FullScreenAdEvents appOpen;

    // The events of a full-screen format; the banner has events of its own.
    [[nodiscard]] FullScreenAdEvents& FullScreen(AdFormat format) {
        switch (format) {
            case AdFormat::Interstitial:
                return interstitial;
            case AdFormat::Rewarded:
                return rewarded;
            case AdFormat::AppOpen:
                return appOpen;
            case AdFormat::Banner:
                break;
        }
        throw std::invalid_argument("the banner is not a full-screen format");
    }
};

// An ad mediation SDK: an SDK key, an initialization, and ads by ad unit id.
//
// Threads: every request is made on the main thread. An SDK does its work wherever it likes
// (a thread of its own, a remote service), but it raises its events on the main thread only,
// handing each one over through the main-thread dispatcher, so a listener may touch app state
// freely. An event therefore reaches its listeners in the dispatcher phase of some later
// frame, never inside the request that caused it. Listeners still treat events as coming
// from outside the frame's order: screen work that follows an ad is queued again on the
// dispatcher rather than run from the listener.
//
// Requests never throw for an expected condition: asking to show an ad that is not ready
// ends in a display-failed event; a load that finds no ad ends in a load-failed event.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    // The key is a deployment secret: implementations never write it to the log.
    virtual void SetSdkKey(std::string_view key) = 0;
    // Starts initialization; onSdkInitialized follows once the SDK is ready. The list of ad
    // units to prepare may be empty.
    virtual void InitializeSdk(std::span<const std::string> adUnitIds) = 0;

    // Creates the banner of `adUnitId`; it loads and refreshes by itself. Until the first show
    // or hide request its visibility is the SDK's own choice.
    virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(std::string_view adUnitId, Color color) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;

    // Full-screen formats: load, ask whether one is loaded, show it (no placement, no custom
    // data). The outcome of a show arrives as the hidden or the display-failed event.
    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    [[nodiscard]] virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
    virtual void ShowInterstitial(std::string_view adUnitId) = 0;

    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    [[nodiscard]] virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
    virtual void ShowRewardedAd(std::string_view adUnitId) = 0;

    virtual void LoadAppOpenAd(std::string_view adUnitId) = 0;
    [[nodiscard]] virtual bool IsAppOpenAdReady(std::string_view adUnitId) const = 0;
    virtual void ShowAppOpenAd(std::string_view adUnitId) = 0;

    // Main thread: the lists the events are raised on.
    [[nodiscard]] virtual AdSdkEvents& Events() = 0;
};

}  // namespace Engine
