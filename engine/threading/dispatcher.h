#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/source_location.h"
#include "engine/routines/routine.h"

namespace Engine {

class RoutineScheduler;

// The main-thread dispatcher: the one entry to app code that any thread may use. Queued
// actions and routines run on the main thread in the dispatcher phase of the next frame, in
// the order queued; what is queued while that phase runs waits for the frame after. Each item
// remembers where it was queued, and an exception that escapes it names that place in the
// log, since by then the code that queued it is long gone from the stack. Components queue
// work tied to themselves through Component::Post.
class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    // Any thread.
    void Enqueue(Action action, SourceLocation where = SourceLocation::current());
    // Any thread. The routine starts (runs to its first wait) in the dispatcher phase.
    void Enqueue(Routine routine, SourceLocation where = SourceLocation::current());

    // Main thread: phase 2 of a frame. Moves the queue out under the lock and runs it after
    // releasing the lock, so a queued action may queue more without deadlock.
    void RunQueued(RoutineScheduler& scheduler);

    [[nodiscard]] std::size_t PendingCount() const;

    // Called on the queuing thread after every Enqueue, outside the lock: a frame loop that
    // sleeps between frames wakes when another thread hands it work. Set it before other
    // threads queue; it must be safe to call from any thread.
    void SetWakeUp(std::function<void()> wake);

private:
    struct Item {
        Action action;
        Routine routine;
        SourceLocation where;
    };
    // Queues under the lock, then wakes the frame loop outside it.
    void Push(Item item);

    mutable std::mutex mutex;
    std::function<void()> wakeUp;
    std::vector<Item> queue;
    std::vector<Item> running;
};

// "queued at app/ui/windows_manager.cpp:110 in <function>": where a dispatcher item came from,
// for the log.
[[nodiscard]] std::string DescribeSource(const SourceLocation& where);

}  // namespace Engine
