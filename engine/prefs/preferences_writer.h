#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Engine {

// Writes the newest text of one file on a thread of its own, so that whoever hands a text on
// never waits for the disk. Writes never overlap and go in the order handed; a text handed
// while an earlier one still waits its turn replaces it, so a burst of changes costs one write
// of the newest, and the last text handed is the last one written.
//
// Hand and WaitUntilWritten may be called from any thread; `write` runs on the writer thread
// only, one call at a time.
class PreferencesWriter {
public:
    // Writes `text` and deals with how that went (it must not throw); `tag` is what Hand was
    // given with it.
    using Write = std::function<void(const std::string& text, std::uint64_t tag)>;

    explicit PreferencesWriter(Write write);
    // Writes what still waits its turn, then stops the thread: nothing handed is lost.
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    void Hand(std::string text, std::uint64_t tag);
    // Blocks until every text handed before the call has been written (or replaced by a newer
    // one that has), its `write` call returned included.
    void WaitUntilWritten();

private:
    struct Waiting {
        std::string text;
        std::uint64_t tag = 0;
    };
    void Loop();

    Write write;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Waiting> waiting;
    std::uint64_t handed = 0;   // texts handed so far
    std::uint64_t written = 0;  // of those, the ones written or replaced by one written
    bool stopping = false;
    std::thread thread;  // last: it starts once the rest is made
};

}  // namespace Engine
