/*
 * Turns the events of an ad SDK into plain text entries that tests can compare. The constructor
 * subscribes a listener to each event of interest, each listener builds its text and passes it to
 * Record, and Record adds the frame and the thread. Texts and InFrame then read the list in the
 * order the events were raised.
 */
#include "tests/support/ad_event_recorder.h"

namespace Larkspur::Testing {

namespace {
const char* FormatName(Engine::AdFormat format) {
    switch (format) {
        case Engine::AdFormat::Banner:
            return "banner";
        case Engine::AdFormat::Interstitial:
            return "interstitial";
        case Engine::AdFormat::Rewarded:
            return "rewarded";
        case Engine::AdFormat::AppOpen:
            return "appopen";
    }
    // Reached just for a value outside the four enumerators.
    return "?";
}
}  // namespace

// The listeners keep a pointer to this object and the frame time is held by reference, so the
// recorder must stay at its address, and the time alive, as long as events can be raised.
AdEventRecorder::AdEventRecorder(Engine::AdSdkEvents& events, const Engine::Time& frameTime)
    : time(frameTime) {
    using Engine::AdErrorInfo;
    using Engine::AdInfo;
    events.onSdkInitialized.AddListener(
        [this](const Engine::AdSdkConfiguration&) { Record("initialized"); });
    events.banner.onLoaded.AddListener(
        [this](const std::string& unit, const AdInfo&) { Record("banner loaded " + unit); });
    events.banner.onLoadFailed.AddListener([this](const std::string& unit, const AdErrorInfo& e) {
        Record("banner loadfailed " + unit + " " + e.message);
    });
    const std::pair<Engine::FullScreenAdEvents*, Engine::AdFormat> formats[] = {
        {&events.interstitial, Engine::AdFormat::Interstitial},
        {&events.rewarded, Engine::AdFormat::Rewarded},
        {&events.appOpen, Engine::AdFormat::AppOpen}};
    for (auto [list, format] : formats) {
        // Copied into each listener, because this local is gone by the time an event is raised.
        // For the first pair a load of unit-0 reads "interstitial loaded unit-0".
        const std::string name = FormatName(format);
        list->onLoaded.AddListener([this, name](const std::string& unit, const AdInfo&) {
            Record(name + " loaded " + unit);
        });
        list->onLoadFailed.AddListener([this, name](const std::string& unit, const AdErrorInfo& e) {
            Record(name + " loadfailed " + unit + " " + e.message);
        });
        list->onDisplayFailed.AddListener(
            [this, name](const std::string& unit, const AdErrorInfo& e, const AdInfo&) {
                Record(name + " displayfailed " + unit + " " + e.message);
            });
        list->onHidden.AddListener([this, name](const std::string& unit, const AdInfo&) {
            Record(name + " hidden " + unit);
        });
    }
    // Subscribed outside the loop because it is recorded for the rewarded format alone.
    events.rewarded.onReceivedReward.AddListener(
        [this](const std::string& unit, const Engine::AdReward&, const AdInfo&) {
            Record("rewarded reward " + unit);
        });
}

// The thread id is taken here, inside the listener's call, so it names the thread that raised the
// event. The list has no lock, so events must arrive one at a time.
void AdEventRecorder::Record(std::string text) {
    entries.push_back({time.FrameCount(), std::move(text), std::this_thread::get_id()});
}

std::vector<std::string> AdEventRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const auto& entry : entries) {
        texts.push_back(std::to_string(entry.frame) + " " + entry.text);
    }
    return texts;
}

// Gives an empty list for a frame in which nothing was recorded.
std::vector<std::string> AdEventRecorder::InFrame(std::int64_t frame) const {
    std::vector<std::string> texts;
    for (const auto& entry : entries) {
        if (entry.frame == frame) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

}  // namespace Larkspur::Testing
