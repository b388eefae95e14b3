/*
 * Passes jobs from Run to Loop through a queue guarded by one mutex, with a condition variable
 * that wakes the thread for a new job or for stopping.
 */
#include "engine/threading/worker_thread.h"

#include <utility>

namespace Engine {

WorkerThread::WorkerThread() : thread([this] { Loop(); }) {}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        jobs.clear();
    }
    changed.notify_all();
    thread.join();
}

void WorkerThread::Run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    changed.notify_all();
}

void WorkerThread::Loop() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Runs with the lock released, so other threads, or the job itself, can call Run
        // meanwhile.
        job();
    }
}

}  // namespace Engine
