#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/exceptions.h"

namespace Engine {

// An id that a run-time listener is removed by.
using ListenerId = std::uint64_t;

// A list of listeners invoked together: those authored in the scene and those added at run
// time, in the order added. Invoking is safe against a listener that removes itself or
// another, or adds a new one: removed listeners are skipped and compacted afterwards, and a
// listener added during an invocation first runs on the next one. A listener that throws is
// reported and the others still run.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    ListenerId AddListener(Listener listener) { return Add(std::move(listener), false); }
    // Listeners the scene data binds; RemoveAllListeners leaves them in place.
    ListenerId AddAuthoredListener(Listener listener) { return Add(std::move(listener), true); }

    // Removes one listener; unknown ids are ignored, so removing twice is harmless.
    void RemoveListener(ListenerId id) {
        for (auto& entry : entries) {
            if (entry.id == id) {
                entry.removed = true;
            }
        }
        Compact();
    }

    // Removes every run-time listener; authored ones stay.
    void RemoveAllListeners() {
        for (auto& entry : entries) {
            if (!entry.authored) {
                entry.removed = true;
            }
        }
        Compact();
    }

    void Invoke(Args... args) {
        ++invokeDepth;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].removed || !entries[i].listener) {
                continue;
            }
            // Copy: the listener may remove itself, and a listener added meanwhile may
            // reallocate the vector.
            Listener listener = entries[i].listener;
            RunGuarded("listener", [&] { listener(args...); });
        }
        --invokeDepth;
        Compact();
    }

    [[nodiscard]] std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : entries) {
            n += entry.removed ? 0 : 1;
        }
        return n;
    }
    [[nodiscard]] std::size_t RuntimeCount() const {
        std::size_t n = 0;
        for (const auto& entry : entries) {
            n += (entry.removed || entry.authored) ? 0 : 1;
        }
        return n;
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool authored;
        bool removed;
    };

    ListenerId Add(Listener listener, bool authored) {
        const ListenerId id = nextId++;
        entries.push_back({id, std::move(listener), authored, false});
        return id;
    }

    void Compact() {
        if (invokeDepth == 0) {
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
        }
    }

    std::vector<Entry> entries;
    ListenerId nextId = 1;
    int invokeDepth = 0;
};

}  // namespace Engine
