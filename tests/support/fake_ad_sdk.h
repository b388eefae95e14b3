#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/ad_sdk.h"
#include "engine/time/time.h"

namespace Larkspur::Testing {

// An ad SDK that does nothing by itself: it writes down every request as
// "<frame> <request> [unit]" and answers readiness from flags the test sets. The test raises
// the events (as the dispatcher phase would) with the Raise helpers. Main thread only.
class FakeAdSdk final : public Engine::AdSdk {
public:
    explicit FakeAdSdk(const Engine::Time& time) : time(time) {}

    void SetSdkKey(std::string_view key) override;
    void InitializeSdk(std::span<const std::string> adUnitIds) override;
    void CreateBanner(std::string_view adUnitId, Engine::BannerPosition position) override;
    void SetBannerBackgroundColor(std::string_view adUnitId, Engine::Color color) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;
    void LoadInterstitial(std::string_view adUnitId) override;
    [[nodiscard]] bool IsInterstitialReady(std::string_view adUnitId) const override;
    void ShowInterstitial(std::string_view adUnitId) override;
    void LoadRewardedAd(std::string_view adUnitId) override;
    [[nodiscard]] bool IsRewardedAdReady(std::string_view adUnitId) const override;
    void ShowRewardedAd(std::string_view adUnitId) override;
    void LoadAppOpenAd(std::string_view adUnitId) override;
    [[nodiscard]] bool IsAppOpenAdReady(std::string_view adUnitId) const override;
    void ShowAppOpenAd(std::string_view adUnitId) override;
    [[nodiscard]] Engine::AdSdkEvents& Events() override { return events; }

    // Readiness per format; a show uses the ad up.
    void SetReady(Engine::AdFormat format, bool isReady) {
        ready[Engine::AdFormatIndex(format)] = isReady;
    }

    // Raise events for the unit of the format (the unit ids the test configured).
    void RaiseInitialized();
    void RaiseLoaded(Engine::AdFormat format, const std::string& unit);
    void RaiseLoadFailed(Engine::AdFormat format, const std::string& unit,
                         const std::string& message = "No fill");
    void RaiseDisplayFailed(Engine::AdFormat format, const std::string& unit);
    void RaiseHidden(Engine::AdFormat format, const std::string& unit);
    void RaiseReward(const std::string& unit);

    [[nodiscard]] const std::vector<std::string>& Calls() const { return calls; }
    // The frames of the calls that contain `text`, in order.
    [[nodiscard]] std::vector<std::int64_t> FramesOf(const std::string& text) const;
    [[nodiscard]] int Count(const std::string& text) const;
    void ClearCalls() {
        calls.clear();
        frames.clear();
    }
    [[nodiscard]] const std::string& Key() const { return key; }

private:
    void Record(const std::string& text);

    const Engine::Time& time;
    Engine::AdSdkEvents events;
    std::array<bool, Engine::AdFormatCount> ready{};
    std::vector<std::string> calls;
    std::vector<std::int64_t> frames;
    std::string key;
};

}  // namespace Larkspur::Testing
