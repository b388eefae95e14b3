#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/ad_sdk.h"
#include "engine/threading/dispatcher.h"
#include "engine/time/clock.h"
#include "platform/sim/sim_ad_settings.h"
#include "platform/sim/sim_sdk_calls.h"

namespace Larkspur::Platform {

// The app's last request about the banner's visibility.
enum class BannerRequest { None, Shown, Hidden };

// A picture of the network for the console's `dump` and the window's overlays.
struct SimAdStatus {
    bool initialized = false;
    std::optional<Engine::AdFormat> adUp;  // the full-screen ad that is up, if any
    double adUpSeconds = 0;                // how long it has been up
    double adLengthSeconds = 0;
    bool rewardGranted = false;  // the rewarded ad that is up has earned its reward
    BannerRequest bannerRequest = BannerRequest::None;
    bool bannerLoaded = false;
    Engine::Color bannerBackground{0, 0, 0, 0};
};

// The simulated ad network: the app's default ad backend.
//
// It runs on a thread of its own and raises every event on the main thread through the
// dispatcher. It is deterministic on the virtual clock: the frame loop hands it the frame's
// time with AdvanceTo before the dispatcher phase and waits until the network has posted
// everything due by then, so an event due at time t is raised in the first frame whose time
// is at least t. The network posts only inside AdvanceTo, so its events always follow, in the
// dispatcher queue, whatever the app queued in the frame before. A request reaches the
// network at the time of the frame it is made in; an event caused at once by a request or a
// control (a display failure, a close, a reward) is raised in the next frame.
//
// Showing and closing change what AdUp() reports at once. No randomness is drawn: fill and
// failures are settings, so a run repeats exactly.
//
// Requests, settings, controls and queries: main thread (queries are safe from any thread).
// The network must outlive the frames that run its events; actions still queued after it is
// destroyed do nothing.
class SimAdNetwork final : public Engine::AdSdk {
public:
    explicit SimAdNetwork(Engine::MainThreadDispatcher& dispatcher, SimAdSettings settings = {},
                          Engine::Log* log = nullptr);
    ~SimAdNetwork() override;
    SimAdNetwork(const SimAdNetwork&) = delete;
    SimAdNetwork& operator=(const SimAdNetwork&) = delete;

    // The frame hook: hands the network the frame's time (real time since start; on the
    // virtual clock, frame n is n/60 s) and returns once everything due by then is posted.
    // Time never goes back: an earlier value is treated as the latest one. The worker is woken
    // only when something is due by then, so an idle frame hands nothing over.
    void AdvanceTo(Engine::Ticks now);
    // The time (as AdvanceTo takes it) of the next event, or none while nothing is scheduled;
    // a frame loop that sleeps wakes for it. Any thread.
    [[nodiscard]] std::optional<Engine::Ticks> NextDue() const;

    // Engine::AdSdk.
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
    [[nodiscard]] Engine::AdSdkEvents& Events() override { return *events; }

    // Settings. They apply to what happens from now on: a fill setting to loads that
    // complete later, a delay or latency to requests made later.
    void SetInitEnabled(bool enabled);
    void SetInitDelay(double seconds);
    void SetLoadLatency(double seconds);
    void SetFill(Engine::AdFormat format, bool fills);
    void SetDisplayFail(Engine::AdFormat format, bool fails);
    void SetAdLength(double seconds);
    void SetTimedRewards(bool timed);
    [[nodiscard]] SimAdSettings Settings() const;

    // Controls. CloseAd closes the full-screen ad that is up and never grants a reward; it
    // returns false when none is up. GrantReward grants the reward of the rewarded ad that is
    // up at once, whatever its length, and then closes it, as a user who watched it to the
    // end; it returns false when no rewarded ad is up. A reward already earned is not granted
    // twice.
    bool CloseAd();
    bool GrantReward();

    // Queries.
    [[nodiscard]] std::optional<Engine::AdFormat> AdUp() const;
    [[nodiscard]] BannerRequest LastBannerRequest() const;
    [[nodiscard]] bool IsInitialized() const;
    [[nodiscard]] SimAdStatus Status() const;
    // How many calls of one kind for one format reached the network since it was made.
    [[nodiscard]] std::int64_t Calls(Engine::AdFormat format, SdkCall call) const;

private:
    enum class Kind { Init, Load, BannerLoad, DisplayFailed, Hidden, Reward, TimedReward };

    struct Pending {
        Engine::Ticks due = 0;
        std::uint64_t sequence = 0;
        Kind kind = Kind::Load;
        Engine::AdFormat format = Engine::AdFormat::Interstitial;
        std::string unitId;
        std::uint64_t showId = 0;
        Engine::AdErrorInfo error;
        bool operator>(const Pending& other) const {
            return due != other.due ? due > other.due : sequence > other.sequence;
        }
    };

    struct Showing {
        Engine::AdFormat format = Engine::AdFormat::Interstitial;
        std::string unitId;
        Engine::Ticks shownAt = 0;
        std::uint64_t showId = 0;
        bool rewardGranted = false;
    };

    struct Banner {
        bool created = false;
        std::string unitId;
        BannerRequest request = BannerRequest::None;
        bool loaded = false;
        Engine::Color background{0, 0, 0, 0};
    };

    // All below: called with `mutex` held.
    void Schedule(Engine::Ticks due, Kind kind, Engine::AdFormat format, std::string_view unitId,
                  std::uint64_t showId = 0, Engine::AdErrorInfo error = {});
    void Count(Engine::AdFormat format, SdkCall call) const;
    void Load(Engine::AdFormat format, std::string_view unitId);
    [[nodiscard]] bool IsReady(Engine::AdFormat format, std::string_view unitId) const;
    void Show(Engine::AdFormat format, std::string_view unitId);
    void Close();
    [[nodiscard]] bool KnownUnit(Engine::AdFormat format, std::string_view unitId) const;
    [[nodiscard]] bool IsBannerUnit(std::string_view unitId, std::string_view request) const;
    void ReportError(std::string_view line) const;
    [[nodiscard]] bool SomethingDue() const;
    void PostDue();
    void Complete(const Pending& item);
    void ReportInitialized();
    void Post(std::function<void(Engine::AdSdkEvents&)> raise);
    [[nodiscard]] Engine::AdInfo InfoFor(Engine::AdFormat format, std::string_view unitId) const;

    void Run();

    Engine::MainThreadDispatcher& dispatcher;
    Engine::Log* log;
    // Shared with the actions queued on the dispatcher, which hold it weakly, so that an
    // action run after the network is gone does nothing.
    std::shared_ptr<Engine::AdSdkEvents> events = std::make_shared<Engine::AdSdkEvents>();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::uint64_t roundWanted = 0;
    std::uint64_t roundDone = 0;
    bool stopping = false;

    SimAdSettings settings;
    Engine::Ticks now = 0;
    std::string sdkKey;
    bool initRequested = false;
    bool initDue = false;  // reached its time while initialization was switched off
    bool initialized = false;
    // Units holding a loaded ad, per format; a unit holds one ad at most, as with a real SDK.
    std::array<std::set<std::string, std::less<>>, Engine::AdFormatCount> ready;
    // Calls that reached the network, per format and kind (SdkCall).
    mutable std::array<std::array<std::int64_t, 6>, Engine::AdFormatCount> calls{};
    std::optional<Showing> showing;
    std::uint64_t nextShowId = 1;
    Banner banner;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> timeline;
    std::uint64_t nextSequence = 1;

    std::thread worker;  // last: starts once every field above is built
};

}  // namespace Larkspur::Platform
