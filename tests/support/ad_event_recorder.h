#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/ad_sdk.h"
#include "engine/time/time.h"

namespace Larkspur::Testing {

// Listens to every event of an ad SDK and writes each down as "<frame> <event> <unit>"
// ("<frame> initialized" for initialization), with the thread it was raised on.
class AdEventRecorder {
public:
    struct Entry {
        std::int64_t frame;
        std::string text;
        std::thread::id thread;
    };

    AdEventRecorder(Engine::AdSdkEvents& events, const Engine::Time& time);

    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries; }
    // Just the texts, in order.
    [[nodiscard]] std::vector<std::string> Texts() const;
    // The texts of one frame, without the frame number.
    [[nodiscard]] std::vector<std::string> InFrame(std::int64_t frame) const;
    void Clear() { entries.clear(); }

private:
    void Record(std::string text);

    const Engine::Time& time;
    std::vector<Entry> entries;
};

}  // namespace Larkspur::Testing
