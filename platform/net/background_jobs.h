#pragma once

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/services/http_transfer.h"

namespace Larkspur::Platform {

// Runs each local-file transfer on a thread of its own (they block in the kernel while they
// copy, so they must not hold up each other or the network worker). Finished threads are
// joined when the next job starts; destruction cancels what still runs and joins it all.
class BackgroundJobs {
public:
    BackgroundJobs() = default;
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Any thread. `job` must finish `transfer` before it returns, cancelled or not.
    void Start(std::shared_ptr<Engine::HttpTransfer> transfer, std::function<void()> job);
    // Any thread. Blocks until every transfer started before the call is done.
    void WaitUntilDone();

private:
    struct Entry {
        std::shared_ptr<Engine::HttpTransfer> transfer;
        std::thread thread;
    };
    void JoinFinished();

    std::mutex mutex;
    std::list<Entry> entries;
};

}  // namespace Larkspur::Platform
