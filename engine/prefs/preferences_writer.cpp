/*
 * Writes texts on a thread of its own. Hand leaves a text in a single slot, Loop takes it out and
 * writes it, and two counters tell WaitUntilWritten when what was handed before it is dealt with.
 */
#include "engine/prefs/preferences_writer.h"

#include <utility>

namespace Engine {

PreferencesWriter::PreferencesWriter(Write writeText)
    : write(std::move(writeText)), thread([this] { Loop(); }) {}

PreferencesWriter::~PreferencesWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void PreferencesWriter::Hand(std::string text, std::uint64_t tag) {
    {
        std::lock_guard lock(mutex);
        waiting = Waiting{std::move(text), tag};
        ++handed;
    }
    changed.notify_all();
}

void PreferencesWriter::WaitUntilWritten() {
    std::unique_lock lock(mutex);
    // Fixed at entry: with 3 handed, the wait ends once `written` is 3 or more, whatever is handed
    // meanwhile.
    const std::uint64_t target = handed;
    changed.wait(lock, [&] { return written >= target; });
}

void PreferencesWriter::Loop() {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [this] { return stopping || waiting.has_value(); });
        if (!waiting) {
            return;  // stopping, with nothing left to write
        }
        Waiting next = std::move(*waiting);
        waiting.reset();
        // Every text handed up to now is this one or was replaced by it.
        const std::uint64_t covers = handed;
        // Released during the write, so Hand can refill the emptied slot without waiting for the
        // disk.
        lock.unlock();
        write(next.text, next.tag);
        lock.lock();
        written = covers;
        changed.notify_all();
    }
}

}  // namespace Engine
