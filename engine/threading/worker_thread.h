#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

// One thread that runs handed jobs in order, for work too slow for a frame (parsing and
// verifying a large download). A job hands its result back to the main thread through the
// dispatcher (Component::Post). Destruction lets the running job finish, drops those not yet
// begun, and joins, so an owner that destroys it before itself goes knows no job of it still
// runs. Run may be called from any thread.
class WorkerThread {
public:
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Run(std::function<void()> job);

private:
    void Loop();

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread thread;  // last: it starts once the rest is made
};

}  // namespace Engine
