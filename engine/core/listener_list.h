#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/exceptions.h"
#include "engine/threading/main_thread_check.h"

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

    // Removes one listener; unknown ids are ignored, so removing twice is harmless.
    void RemoveListener(ListenerId id) {
        mainThread.Check();
        for (auto& entry : entries) {
            if (entry.id == id) {
                entry.removed = true;
            }
        }
        Compact();
    }

    // Removes every run-time listener; authored ones stay.
    void RemoveAllListeners() {
        mainThread.Check();
        for (auto& entry : entries) {
            if (!entry.authored) {
                entry.removed = true;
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
        if (innermost == nullptr) {
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
        }
    }

    std::vector<Entry> entries;
    ListenerId nextId = 1;
    Invocation* innermost = nullptr;
    MainThreadCheck mainThread;
};

}  // namespace Engine
