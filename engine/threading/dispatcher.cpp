#include "engine/threading/dispatcher.h"

#include "engine/core/exceptions.h"
#include "engine/routines/routine_scheduler.h"

namespace Engine {

void MainThreadDispatcher::Enqueue(Action action) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex);
        queue.push_back({std::move(action), Routine()});
        wake = wakeUp;
    }
    if (wake) {
        wake();
    }
}

void MainThreadDispatcher::Enqueue(Routine routine) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex);
        queue.push_back({nullptr, std::move(routine)});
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
            RunGuarded("dispatched action", item.action);
        } else if (item.routine.Valid()) {
            (void)scheduler.StartNow(std::move(item.routine), "dispatched routine");
        }
    }
    running.clear();
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

}  // namespace Engine
