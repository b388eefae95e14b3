/*
 * Carries work from any thread to the main thread. Both Enqueue forms build an item that Push
 * appends to the queue under the mutex. RunQueued swaps the queue with the empty running vector
 * and runs that batch unlocked, calling actions directly and handing routines to the scheduler.
 */
#include "engine/threading/dispatcher.h"

#include <string>
#include <string_view>

#include "engine/core/exceptions.h"
#include "engine/routines/routine_scheduler.h"

namespace Engine {

void MainThreadDispatcher::Enqueue(Action action, SourceLocation where) {
    Push({std::move(action), Routine(), where});
}

void MainThreadDispatcher::Enqueue(Routine routine, SourceLocation where) {
    Push({nullptr, std::move(routine), where});
}

void MainThreadDispatcher::Push(Item item) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(item));
        // Copied under the lock because SetWakeUp may replace it meanwhile; calling the copy after
        // unlocking lets the callback use the dispatcher without deadlock.
        wake = wakeUp;
    }
    if (wake) {
        wake();
    }
}

void MainThreadDispatcher::SetWakeUp(std::function<void()> wake) {
    std::lock_guard lock(mutex);
    wakeUp = std::move(wake);
}

void MainThreadDispatcher::RunQueued(RoutineScheduler& scheduler) {
    {
        std::lock_guard lock(mutex);
        running.swap(queue);
    }
    for (auto& item : running) {
        if (item.action) {
            try {
                // Caught per item, so a throwing action does not keep later items from running.
                item.action();
            } catch (...) {
                // Built only on failure: the where costs nothing on the common path.
                ReportException("dispatched action " + DescribeSource(item.where),
                                std::current_exception());
            }
        } else if (item.routine.Valid()) {
            (void)scheduler.StartNow(std::move(item.routine),
                                     "dispatched routine " + DescribeSource(item.where));
        }
    }
    // Must be empty before the next swap, or finished items would return to the queue.
    running.clear();
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

std::string DescribeSource(const SourceLocation& where) {
    // A build that compiles by relative paths (ccache) names files from the build folder;
    // the path from the source root reads better.
    std::string_view file = where.file_name();
    while (file.starts_with("../") || file.starts_with("./")) {
        // Drops three characters for "../" or two for "./", so "../../engine/a.cpp" becomes
        // "engine/a.cpp".
        file.remove_prefix(file.find('/') + 1);
    }
    return "queued at " + std::string(file) + ":" + std::to_string(where.line()) + " in " +
           where.function_name();
}

}  // namespace Engine
