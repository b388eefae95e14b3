/*
 * Turns each SDK request into a line of text stamped with the current frame, and turns the test's
 * Raise calls into SDK events. Requests and events are not linked: a load or show produces no
 * event until the test raises one. The readiness flags join the two sides, since RaiseLoaded sets
 * a format's flag and a show clears it.
 */
#include "tests/support/fake_ad_sdk.h"

#include <algorithm>

namespace Larkspur::Testing {

using Engine::AdFormat;

// Both lists grow together, so an index means the same call in each. ShowBanner("banner-unit") in
// frame 9 adds "9 show banner banner-unit" and 9.
void FakeAdSdk::Record(const std::string& text) {
    calls.push_back(std::to_string(time.FrameCount()) + " " + text);
    frames.push_back(time.FrameCount());
}

std::vector<std::int64_t> FakeAdSdk::FramesOf(const std::string& text) const {
    std::vector<std::int64_t> found;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Matches any part of the line, including the frame number, so "load" finds all three
        // formats and a bare digit can match a frame. Pass the request and unit for an exact
        // search.
        if (calls[i].find(text) != std::string::npos) {
            found.push_back(frames[i]);
        }
    }
    return found;
}

int FakeAdSdk::Count(const std::string& text) const {
    return static_cast<int>(FramesOf(text).size());
}

void FakeAdSdk::SetSdkKey(std::string_view value) {
    key = value;
    // The line leaves out the value, which tests read through Key().
    Record("key");
}
void FakeAdSdk::InitializeSdk(std::span<const std::string> adUnitIds) {
    // Notes just the number of ids: four units give "initialize 4".
    Record("initialize " + std::to_string(adUnitIds.size()));
}
void FakeAdSdk::CreateBanner(std::string_view unit, Engine::BannerPosition) {
    // The position is not recorded, so tests cannot check it here.
    Record("create banner " + std::string(unit));
}
void FakeAdSdk::SetBannerBackgroundColor(std::string_view unit, Engine::Color c) {
    Record("background " + std::string(unit) + " " + std::to_string(c.r) + "," +
           std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a));
}
void FakeAdSdk::ShowBanner(std::string_view unit) {
    Record("show banner " + std::string(unit));
}
void FakeAdSdk::HideBanner(std::string_view unit) {
    Record("hide banner " + std::string(unit));
}

void FakeAdSdk::LoadInterstitial(std::string_view unit) {
    // Loading leaves the readiness flag alone; the test sets it through SetReady or RaiseLoaded.
    Record("load interstitial " + std::string(unit));
}
bool FakeAdSdk::IsInterstitialReady(std::string_view) const {
    // The unit is ignored, so two units of the same format share one answer.
    return ready[Engine::AdFormatIndex(AdFormat::Interstitial)];
}
void FakeAdSdk::ShowInterstitial(std::string_view unit) {
    // Uses the ad up without checking that it was ready; a show that came too early is recorded
    // all the same.
    SetReady(AdFormat::Interstitial, false);
    Record("show interstitial " + std::string(unit));
}
void FakeAdSdk::LoadRewardedAd(std::string_view unit) {
    Record("load rewarded " + std::string(unit));
}
bool FakeAdSdk::IsRewardedAdReady(std::string_view) const {
    return ready[Engine::AdFormatIndex(AdFormat::Rewarded)];
}
void FakeAdSdk::ShowRewardedAd(std::string_view unit) {
    SetReady(AdFormat::Rewarded, false);
    Record("show rewarded " + std::string(unit));
}
void FakeAdSdk::LoadAppOpenAd(std::string_view unit) {
    Record("load appopen " + std::string(unit));
}
bool FakeAdSdk::IsAppOpenAdReady(std::string_view) const {
    return ready[Engine::AdFormatIndex(AdFormat::AppOpen)];
}
void FakeAdSdk::ShowAppOpenAd(std::string_view unit) {
    SetReady(AdFormat::AppOpen, false);
    Record("show appopen " + std::string(unit));
}

void FakeAdSdk::RaiseInitialized() {
    events.onSdkInitialized.Invoke(Engine::AdSdkConfiguration{});
}

void FakeAdSdk::RaiseLoaded(AdFormat format, const std::string& unit) {
    // Set before the event, so a listener that asks for readiness at once gets true.
    SetReady(format, true);
    events.FullScreen(format).onLoaded.Invoke(unit, Engine::AdInfo{unit, format, "Fake"});
}
void FakeAdSdk::RaiseLoadFailed(AdFormat format, const std::string& unit,
                                const std::string& message) {
    // The flag stays as it was, so an ad marked ready earlier remains ready.
    events.FullScreen(format).onLoadFailed.Invoke(unit, Engine::AdErrorInfo{204, message});
}
void FakeAdSdk::RaiseDisplayFailed(AdFormat format, const std::string& unit) {
    // Does not give the ad back: after a show the format stays not ready until it is set again.
    events.FullScreen(format).onDisplayFailed.Invoke(
        unit, Engine::AdErrorInfo{-1, "display failed"}, Engine::AdInfo{unit, format, "Fake"});
}
void FakeAdSdk::RaiseHidden(AdFormat format, const std::string& unit) {
    events.FullScreen(format).onHidden.Invoke(unit, Engine::AdInfo{unit, format, "Fake"});
}
void FakeAdSdk::RaiseReward(const std::string& unit) {
    // Raises the reward alone. A test of the whole flow also calls RaiseHidden, in the order it
    // wants to check.
    events.rewarded.onReceivedReward.Invoke(unit, Engine::AdReward{"coins", 1},
                                            Engine::AdInfo{unit, AdFormat::Rewarded, "Fake"});
}

}  // namespace Larkspur::Testing
