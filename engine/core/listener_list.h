#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/exceptions.h"
#include "engine/core/main_thread_check.h"

namespace Engine {

// An id that a run-time listener is removed by.
using ListenerId = std::uint64_t;

// A list of listeners invoked together: those authored in the scene and those added at run
// time, in the order added. Invoking is safe against a listener that removes itself or
// another, or adds a new one: removed listeners are skipped and compacted afterwards, and a
// listener added during an invocation first runs on the next one. A listener that throws is
// reported and the others still run. A listener may even destroy the list (its owner closed):
// the invocation then ends after that listener. Main thread only (the thread that made it).
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() {
        for (Invocation* i = innermost; i != nullptr; i = i->outer) {
            i->listDestroyed = true;
        }
    }

    ListenerId AddListener(Listener listener) { return Add(std::move(listener), false); }
    // Listeners the scene data binds; RemoveAllListeners leaves them in place.
    ListenerId AddAuthoredListener(Listener listener) { return Add(std::move(listener), true); }

    // Removes one listener and releases what it holds; unknown ids are ignored, so removing
    // twice is harmless. Ids ascend in the order added, so the entry is found by bisection,
    // and removed entries are compacted only once they are half the list: an owner that
    // drops thousands of listeners (every localized text on a language change) pays for each
    // once, not for the whole list each time.
    void RemoveListener(ListenerId id) {
        mainThread.Check();
        const auto found = std::lower_bound(
            entries.begin(), entries.end(), id,
            [](const Entry& entry, ListenerId wanted) { return entry.id < wanted; });
        if (found == entries.end() || found->id != id || found->removed) {
            return;
        }
        found->removed = true;
        found->listener = nullptr;  // a running Invoke calls its own copy
        if (++removedCount * 2 > entries.size()) {
            Compact();
        }
    }

    // Removes every run-time listener; authored ones stay.
    void RemoveAllListeners() {
        mainThread.Check();
        for (auto& entry : entries) {
            if (!entry.authored && !entry.removed) {
                entry.removed = true;
                entry.listener = nullptr;
                ++removedCount;
            }
        }
        Compact();
    }

    void Invoke(Args... args) {
        mainThread.Check();
        Invocation self{innermost};
        innermost = &self;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].removed || !entries[i].listener) {
                continue;
            }
            // Copy: the listener may remove itself, and a listener added meanwhile may
            // reallocate the vector.
            Listener listener = entries[i].listener;
            RunGuarded("listener", [&] { listener(args...); });
            if (self.listDestroyed) {
                return;  // every member is gone; only this frame's locals remain
            }
        }
        innermost = self.outer;
        Compact();
    }

    [[nodiscard]] std::size_t Count() const { return entries.size() - removedCount; }
    [[nodiscard]] std::size_t RuntimeCount() const {
        std::size_t n = 0;
        for (const auto& entry : entries) {
            n += (entry.removed || entry.authored) ? 0 : 1;
        }
        return n;
    }

private:
    // One running Invoke, on its caller's stack; nested invocations form a chain that the
    // destructor marks, so none of them touches the list after it is gone.
    struct Invocation {
        Invocation* outer;
        bool listDestroyed = false;
    };
    struct Entry {
        ListenerId id;
        Listener listener;
        bool authored;
        bool removed;
    };

    ListenerId Add(Listener listener, bool authored) {
        mainThread.Check();
        const ListenerId id = nextId++;
        entries.push_back({id, std::move(listener), authored, false});
        return id;
    }

    void Compact() {
        if (innermost == nullptr && removedCount != 0) {
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
            removedCount = 0;
        }
    }

    std::vector<Entry> entries;
    ListenerId nextId = 1;
    std::size_t removedCount = 0;  // entries marked removed and not yet compacted
    Invocation* innermost = nullptr;
    MainThreadCheck mainThread;
};

}  // namespace Engine
