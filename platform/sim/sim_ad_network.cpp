/*
 * Plays the part of an ad SDK on a timeline driven by the caller's clock. Calls from the app
 * change state under one mutex and put timed items on the timeline; AdvanceTo moves the clock and,
 * when something is due, has the worker thread complete it while the caller waits. Completing an
 * item updates the state and hands an event to the dispatcher, which raises it on the SDK events
 * object. Nothing is raised from inside the app's own call, so outcomes, even refusals to show,
 * arrive only after a later AdvanceTo. Private helpers such as Schedule, Show and Complete expect
 * the mutex to be held already.
 */
#include "platform/sim/sim_ad_network.h"

#include <algorithm>
#include <utility>

namespace Larkspur::Platform {

using Engine::AdErrorInfo;
using Engine::AdFormat;
using Engine::AdFormatIndex;
using Engine::AdSdkEvents;
using Engine::Ticks;

namespace {

// Error codes in the style of a mediation SDK; the app only logs the messages.
constexpr int NoFillCode = 204;
constexpr int NotInitializedCode = -5601;
constexpr int UnknownUnitCode = -5602;
constexpr int AlreadyShowingCode = -23;
constexpr int NotReadyCode = -24;
constexpr int DisplayFailedCode = -4205;

const char* const NetworkName = "Simulated";

// Negative or non-finite durations from a setting count as zero.
Ticks DurationTicks(double seconds) {
    // Written so that NaN fails the comparison and gives 0. The upper bound also sends huge finite
    // values to 0 and does not cap them: 1.5 is converted, while -2 and 2e9 both become 0.
    return seconds > 0 && seconds < 1e9 ? Engine::SecondsToTicks(seconds) : 0;
}

}  // namespace

SimAdNetwork::SimAdNetwork(Engine::MainThreadDispatcher& dispatcher, SimAdSettings settings,
                           Engine::Log* log)
    : dispatcher(dispatcher), log(log), settings(std::move(settings)) {
    // Started in the body, once the initializer list is done, because Run uses the mutex and the
    // state at once.
    worker = std::thread([this] { Run(); });
}

// Stops the worker before the members it uses go away. Run tests the flag before doing any work,
// so items still on the timeline are dropped without an event.
SimAdNetwork::~SimAdNetwork() {
    {
        // The flag changes under the mutex so that the worker cannot test it, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

// Returns only after the events due by the given time are in the dispatcher's queue, which is what
// lets a caller run the dispatcher next and see them in the same frame.
void SimAdNetwork::AdvanceTo(Ticks time) {
    std::unique_lock lock(mutex);
    // The clock does not run backwards: with now at 500, a call with 300 leaves it at 500.
    now = std::max(now, time);
    // The worker would post nothing: a frame with nothing due costs no hand-over.
    if (!SomethingDue()) {
        return;
    }
    // Rounds pair a request with its answer. If both counters are 4, this asks for round 5; the
    // worker sees 4 != 5, posts what is due, sets roundDone to 5 and wakes the caller.
    const std::uint64_t round = ++roundWanted;
    wake.notify_one();
    // Waiting releases the mutex, without which the worker could not start. The test is >= because
    // a later round may already be done when this thread wakes.
    finished.wait(lock, [&] { return roundDone >= round; });
}

void SimAdNetwork::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        // The predicate covers spurious wake-ups and also a round requested before the worker got
        // here, whose notification nobody was waiting for.
        wake.wait(lock, [&] { return stopping || roundDone != roundWanted; });
        if (stopping) {
            return;
        }
        const std::uint64_t round = roundWanted;
        // Runs with the mutex held, so the state and the clock stay fixed for the whole round.
        PostDue();
        roundDone = round;
        finished.notify_all();
    }
}

// Must test the same conditions as PostDue. If it missed one, AdvanceTo would return early and
// that item would wait. Caller holds the mutex.
bool SimAdNetwork::SomethingDue() const {
    return (initDue && settings.initEnabled) || (!timeline.empty() && timeline.top().due <= now);
}

// A held initialization counts as due now once it is enabled; while disabled it is left out, since
// no passage of time would release it. Empty means that nothing is waiting for the clock.
std::optional<Ticks> SimAdNetwork::NextDue() const {
    std::lock_guard lock(mutex);
    if (initDue && settings.initEnabled) {
        return now;
    }
    if (timeline.empty()) {
        return std::nullopt;
    }
    return timeline.top().due;
}

void SimAdNetwork::PostDue() {
    if (initDue && settings.initEnabled) {
        ReportInitialized();
    }
    // The top is read afresh on each pass because Complete can schedule more items, and one that
    // is already due belongs to this round.
    while (!timeline.empty() && timeline.top().due <= now) {
        // A copy, not a reference: pop destroys the top element, and Complete may push onto the
        // timeline while it still uses the item.
        const Pending item = timeline.top();
        timeline.pop();
        Complete(item);
    }
}

void SimAdNetwork::Complete(const Pending& item) {
    const AdFormat format = item.format;
    const std::string unitId = item.unitId;
    switch (item.kind) {
        case Kind::Init:
            if (settings.initEnabled) {
                ReportInitialized();
            } else {
                // The delay has run out but initialization is switched off, so it is parked here.
                // PostDue reports it in the first round after SetInitEnabled(true).
                initDue = true;
            }
            return;
        case Kind::Load: {
            AdErrorInfo error;
            // The first cause that applies is the one reported: an unknown unit requested before
            // initialization gets the not-initialized error.
            if (!initialized) {
                error = {NotInitializedCode, "The SDK is not initialized"};
            } else if (!KnownUnit(format, unitId)) {
                error = {UnknownUnitCode, "Unknown ad unit"};
            } else if (!settings.fill[AdFormatIndex(format)]) {
                error = {NoFillCode, "No fill"};
            }
            // Code 0 stands for no error, so every failure code above has to be non-zero.
            if (error.code == 0) {
                // Marked ready before the event is posted, so that an onLoaded handler that asks
                // at once is told the ad is ready.
                ready[AdFormatIndex(format)].insert(unitId);
                Post([format, unitId, info = InfoFor(format, unitId)](AdSdkEvents& e) {
                    e.FullScreen(format).onLoaded.Invoke(unitId, info);
                });
            } else {
                Post([format, unitId, error](AdSdkEvents& e) {
                    e.FullScreen(format).onLoadFailed.Invoke(unitId, error);
                });
            }
            return;
        }
        case Kind::BannerLoad:
            if (settings.fill[AdFormatIndex(AdFormat::Banner)]) {
                banner.loaded = true;
                Post([unitId, info = InfoFor(format, unitId)](AdSdkEvents& e) {
                    e.banner.onLoaded.Invoke(unitId, info);
                });
            } else {
                Post([unitId](AdSdkEvents& e) {
                    e.banner.onLoadFailed.Invoke(unitId, AdErrorInfo{NoFillCode, "No fill"});
                });
                // Counted from the item's due time, not from now, so late frames do not stretch
                // the rhythm. An item due at 1000 but completed at 1016, with a retry of 500
                // ticks, comes back at 1500, not 1516. The fill setting is read again then.
                Schedule(item.due + DurationTicks(settings.bannerRetrySeconds), Kind::BannerLoad,
                         format, unitId);
            }
            return;
        case Kind::DisplayFailed:
            Post([format, unitId, error = item.error,
                  info = InfoFor(format, unitId)](AdSdkEvents& e) {
                e.FullScreen(format).onDisplayFailed.Invoke(unitId, error, info);
            });
            return;
        case Kind::Hidden:
            Post([format, unitId, info = InfoFor(format, unitId)](AdSdkEvents& e) {
                e.FullScreen(format).onHidden.Invoke(unitId, info);
            });
            return;
        // For example, showing 3 is closed early and showing 4 is up when the item of showing 3
        // falls due: the ids differ, so nothing is granted.
        case Kind::TimedReward:
            // Only the showing that scheduled it, still up and not yet rewarded, earns it: an
            // ad closed before its length has run grants nothing.
            if (!showing || showing->showId != item.showId || showing->rewardGranted) {
                return;
            }
            // Set before the event is posted, so that a GrantReward that follows closes the ad
            // without paying a second time. An item of kind Reward skips this because GrantReward
            // has already set the flag.
            showing->rewardGranted = true;
            [[fallthrough]];
        case Kind::Reward:
            Post([unitId, info = InfoFor(format, unitId)](AdSdkEvents& e) {
                e.rewarded.onReceivedReward.Invoke(unitId, Engine::AdReward{"reward", 1}, info);
            });
            return;
    }
}

void SimAdNetwork::ReportInitialized() {
    initDue = false;
    initialized = true;
    Post([](AdSdkEvents& e) { e.onSdkInitialized.Invoke(Engine::AdSdkConfiguration{"ZZ"}); });
}

void SimAdNetwork::Post(std::function<void(AdSdkEvents&)> raise) {
    // The queue holds only a weak reference, so an entry that runs after the events object is gone
    // does nothing. The lock keeps the object alive while its handlers run.
    dispatcher.Enqueue([target = std::weak_ptr<AdSdkEvents>(events), raise = std::move(raise)] {
        if (auto live = target.lock()) {
            raise(*live);
        }
    });
}

Engine::AdInfo SimAdNetwork::InfoFor(AdFormat format, std::string_view unitId) const {
    return Engine::AdInfo{std::string(unitId), format, NetworkName};
}

// Does not wake the worker: even an item due now waits for the next AdvanceTo. Caller holds the
// mutex.
void SimAdNetwork::Schedule(Ticks due, Kind kind, AdFormat format, std::string_view unitId,
                            std::uint64_t showId, AdErrorInfo error) {
    timeline.push(
        Pending{due, nextSequence++, kind, format, std::string(unitId), showId, std::move(error)});
}

bool SimAdNetwork::KnownUnit(AdFormat format, std::string_view unitId) const {
    const std::string& expected = settings.unitIds[AdFormatIndex(format)];
    // An empty setting accepts any id except an empty one; otherwise the id must match exactly.
    return !unitId.empty() && (expected.empty() || expected == unitId);
}

void SimAdNetwork::ReportError(std::string_view line) const {
    // Never the key or a unit id: those are deployment settings kept out of the log.
    if (log != nullptr) {
        log->Error(line);
    }
}

// --- SDK key and initialization ---------------------------------------------------------

void SimAdNetwork::SetSdkKey(std::string_view key) {
    std::lock_guard lock(mutex);
    // Only stored here. InitializeSdk does the checking, so the key has to be set before that
    // call.
    sdkKey = key;
}

void SimAdNetwork::InitializeSdk(std::span<const std::string> adUnitIds) {
    (void)adUnitIds;  // The simulation prepares every unit alike.
    std::lock_guard lock(mutex);
    if (initRequested) {
        return;  // One initialization per run, as with a real SDK; later calls are ignored.
    }
    if (sdkKey.empty()) {
        ReportError("Simulated ad network: no SDK key was set; initialization refused");
        return;
    }
    // With no key in the settings, any non-empty key is accepted.
    if (!settings.sdkKey.empty() && settings.sdkKey != sdkKey) {
        ReportError(
            "Simulated ad network: the SDK key does not match the ad settings; "
            "initialization refused");
        return;
    }
    // Set only after the key checks, so a refused call can be repeated with a correct key.
    initRequested = true;
    // The format and the empty unit are fillers; completing an Init item reads neither.
    Schedule(now + DurationTicks(settings.initDelaySeconds), Kind::Init, AdFormat::Banner, {});
}

// --- Banner --------------------------------------------------------------------------------

bool SimAdNetwork::IsBannerUnit(std::string_view unitId, std::string_view request) const {
    if (banner.created && banner.unitId == unitId) {
        return true;
    }
    ReportError(std::string("Simulated ad network: ") + std::string(request) +
                " for a banner that was never created");
    return false;
}

void SimAdNetwork::CreateBanner(std::string_view adUnitId, Engine::BannerPosition position) {
    (void)position;  // The only position there is: bottom centre.
    std::lock_guard lock(mutex);
    // Counted before any check, so refused and repeated calls show up in the totals too.
    Count(AdFormat::Banner, SdkCall::Create);
    if (!KnownUnit(AdFormat::Banner, adUnitId)) {
        ReportError("Simulated ad network: banner refused for an unknown ad unit");
        return;
    }
    if (banner.created) {
        return;  // One banner; creating it again changes nothing.
    }
    banner.created = true;
    banner.unitId = adUnitId;
    Schedule(now + DurationTicks(settings.loadLatencySeconds), Kind::BannerLoad, AdFormat::Banner,
             adUnitId);
}

void SimAdNetwork::SetBannerBackgroundColor(std::string_view adUnitId, Engine::Color color) {
    std::lock_guard lock(mutex);
    Count(AdFormat::Banner, SdkCall::Color);
    if (IsBannerUnit(adUnitId, "background colour")) {
        banner.background = color;
    }
}

void SimAdNetwork::ShowBanner(std::string_view adUnitId) {
    std::lock_guard lock(mutex);
    Count(AdFormat::Banner, SdkCall::Show);
    if (IsBannerUnit(adUnitId, "show")) {
        // Records the latest request only; whether the banner has loaded is tracked separately.
        banner.request = BannerRequest::Shown;
    }
}

void SimAdNetwork::HideBanner(std::string_view adUnitId) {
    std::lock_guard lock(mutex);
    Count(AdFormat::Banner, SdkCall::Hide);
    if (IsBannerUnit(adUnitId, "hide")) {
        banner.request = BannerRequest::Hidden;
    }
}

// --- Full-screen formats -----------------------------------------------------------------

void SimAdNetwork::Load(AdFormat format, std::string_view unitId) {
    // Whether it fills is decided when it completes, with the settings of that moment.
    Schedule(now + DurationTicks(settings.loadLatencySeconds), Kind::Load, format, unitId);
}

void SimAdNetwork::Count(AdFormat format, SdkCall call) const {
    ++calls[AdFormatIndex(format)][static_cast<std::size_t>(call)];
}

std::int64_t SimAdNetwork::Calls(AdFormat format, SdkCall call) const {
    std::lock_guard lock(mutex);
    return calls[AdFormatIndex(format)][static_cast<std::size_t>(call)];
}

// Caller holds the mutex; the public methods for each format take it, count the call and then come
// here.
bool SimAdNetwork::IsReady(AdFormat format, std::string_view unitId) const {
    const auto& units = ready[AdFormatIndex(format)];
    return units.find(unitId) != units.end();
}

void SimAdNetwork::Show(AdFormat format, std::string_view unitId) {
    // Checked before the ready set is touched, so a request made while another ad is up does not
    // use up the loaded one.
    if (showing) {
        Schedule(now, Kind::DisplayFailed, format, unitId, 0,
                 {AlreadyShowingCode, "Another ad is already showing"});
        return;
    }
    auto& units = ready[AdFormatIndex(format)];
    const auto found = units.find(unitId);
    if (found == units.end()) {
        Schedule(now, Kind::DisplayFailed, format, unitId, 0, {NotReadyCode, "Ad not ready"});
        return;
    }
    units.erase(found);  // A shown ad is used up, whether or not it displays.
    if (settings.displayFail[AdFormatIndex(format)]) {
        Schedule(now, Kind::DisplayFailed, format, unitId, 0,
                 {DisplayFailedCode, "The ad failed to display"});
        return;
    }
    const std::uint64_t showId = nextShowId++;
    showing = Showing{format, std::string(unitId), now, showId, false};
    if (format == AdFormat::Rewarded && settings.timedRewards) {
        // The length is read at this moment: a later SetAdLength does not move a reward already
        // scheduled.
        Schedule(now + DurationTicks(settings.adLengthSeconds), Kind::TimedReward, format, unitId,
                 showId);
    }
}

void SimAdNetwork::LoadInterstitial(std::string_view adUnitId) {
    std::lock_guard lock(mutex);
    Count(AdFormat::Interstitial, SdkCall::Load);
    Load(AdFormat::Interstitial, adUnitId);
}

bool SimAdNetwork::IsInterstitialReady(std::string_view adUnitId) const {
    std::lock_guard lock(mutex);
    Count(AdFormat::Interstitial, SdkCall::Ready);
    return IsReady(AdFormat::Interstitial, adUnitId);
}

void SimAdNetwork::ShowInterstitial(std::string_view adUnitId) {
    std::lock_guard lock(mutex);
    Count(AdFormat::Interstitial, SdkCall::Show);
    Show(AdFormat::Interstitial, adUnitId);
}

void SimAdNetwork::LoadRewardedAd(std::string_view adUnitId) {
    std::lock_guard lock(mutex);
    Count(AdFormat::Rewarded, SdkCall::Load);
    Load(AdFormat::Rewarded, adUnitId);
}

bool SimAdNetwork::IsRewardedAdReady(std::string_view adUnitId) const {
    std::lock_guard lock(mutex);
    Count(AdFormat::Rewarded, SdkCall::Ready);
    return IsReady(AdFormat::Rewarded, adUnitId);
}

void SimAdNetwork::ShowRewardedAd(std::string_view adUnitId) {
    std::lock_guard lock(mutex);
    Count(AdFormat::Rewarded, SdkCall::Show);
    Show(AdFormat::Rewarded, adUnitId);
}

void SimAdNetwork::LoadAppOpenAd(std::string_view adUnitId) {
    std::lock_guard lock(mutex);
    Count(AdFormat::AppOpen, SdkCall::Load);
    Load(AdFormat::AppOpen, adUnitId);
}

bool SimAdNetwork::IsAppOpenAdReady(std::string_view adUnitId) const {
    std::lock_guard lock(mutex);
    Count(AdFormat::AppOpen, SdkCall::Ready);
    return IsReady(AdFormat::AppOpen, adUnitId);
}

void SimAdNetwork::ShowAppOpenAd(std::string_view adUnitId) {
    std::lock_guard lock(mutex);
    Count(AdFormat::AppOpen, SdkCall::Show);
    Show(AdFormat::AppOpen, adUnitId);
}

// --- Settings ------------------------------------------------------------------------------

void SimAdNetwork::SetInitEnabled(bool enabled) {
    std::lock_guard lock(mutex);
    settings.initEnabled = enabled;
}

void SimAdNetwork::SetInitDelay(double seconds) {
    std::lock_guard lock(mutex);
    settings.initDelaySeconds = seconds;
}

void SimAdNetwork::SetLoadLatency(double seconds) {
    std::lock_guard lock(mutex);
    // Applies to loads requested from now on; those already on the timeline keep their due time.
    settings.loadLatencySeconds = seconds;
}

void SimAdNetwork::SetFill(AdFormat format, bool fills) {
    std::lock_guard lock(mutex);
    // Read when a load completes, so it also decides loads already under way and the next banner
    // retry.
    settings.fill[AdFormatIndex(format)] = fills;
}

void SimAdNetwork::SetDisplayFail(AdFormat format, bool fails) {
    std::lock_guard lock(mutex);
    settings.displayFail[AdFormatIndex(format)] = fails;
}

void SimAdNetwork::SetAdLength(double seconds) {
    std::lock_guard lock(mutex);
    settings.adLengthSeconds = seconds;
}

void SimAdNetwork::SetTimedRewards(bool timed) {
    std::lock_guard lock(mutex);
    settings.timedRewards = timed;
}

SimAdSettings SimAdNetwork::Settings() const {
    std::lock_guard lock(mutex);
    return settings;
}

// --- Controls and queries ------------------------------------------------------------------

void SimAdNetwork::Close() {
    // Needs an ad to be up, which both callers check first. The item must be scheduled before the
    // reset, as it takes its format and unit from the showing. The slot is free at once, so
    // another ad can be shown before onHidden arrives.
    Schedule(now, Kind::Hidden, showing->format, showing->unitId);
    showing.reset();
}

bool SimAdNetwork::CloseAd() {
    std::lock_guard lock(mutex);
    if (!showing) {
        return false;
    }
    Close();
    return true;
}

bool SimAdNetwork::GrantReward() {
    std::lock_guard lock(mutex);
    if (!showing || showing->format != AdFormat::Rewarded) {
        return false;
    }
    // If the timed reward has already been paid, the ad is only closed, and the result is still
    // true.
    if (!showing->rewardGranted) {
        showing->rewardGranted = true;
        // Must come before Close, which clears the showing that this line reads.
        Schedule(now, Kind::Reward, AdFormat::Rewarded, showing->unitId);
    }
    Close();
    return true;
}

std::optional<AdFormat> SimAdNetwork::AdUp() const {
    std::lock_guard lock(mutex);
    return showing ? std::optional<AdFormat>(showing->format) : std::nullopt;
}

BannerRequest SimAdNetwork::LastBannerRequest() const {
    std::lock_guard lock(mutex);
    return banner.request;
}

bool SimAdNetwork::IsInitialized() const {
    std::lock_guard lock(mutex);
    return initialized;
}

SimAdStatus SimAdNetwork::Status() const {
    std::lock_guard lock(mutex);
    SimAdStatus status;
    status.initialized = initialized;
    if (showing) {
        status.adUp = showing->format;
        // Measured on the clock that AdvanceTo sets, so it stands still between calls.
        status.adUpSeconds = Engine::TicksToSeconds(now - showing->shownAt);
        status.rewardGranted = showing->rewardGranted;
    }
    // The current setting, which can differ from the length the showing ad's reward was scheduled
    // with.
    status.adLengthSeconds = settings.adLengthSeconds;
    status.bannerRequest = banner.request;
    status.bannerLoaded = banner.loaded;
    status.bannerBackground = banner.background;
    return status;
}

}  // namespace Larkspur::Platform
