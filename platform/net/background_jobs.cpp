/*
 * Pairs each transfer with its thread in one list guarded by `mutex`. Entries leave the list under
 * the lock but are joined outside it, so a job that is ending can still call in here.
 */
#include "platform/net/background_jobs.h"

#include <utility>
#include <vector>

namespace Larkspur::Platform {

BackgroundJobs::~BackgroundJobs() {
    std::list<Entry> all;
    {
        std::lock_guard lock(mutex);
        all.swap(entries);
    }
    // Cancelling all before joining any lets the jobs wind down side by side.
    for (auto& entry : all) {
        entry.transfer->Cancel();
    }
    for (auto& entry : all) {
        entry.thread.join();
    }
}

void BackgroundJobs::JoinFinished() {
    std::list<Entry> finished;
    {
        std::lock_guard lock(mutex);
        for (auto it = entries.begin(); it != entries.end();) {
            // Taken before the splice, after which `it` belongs to `finished` and would walk that
            // list instead.
            auto next = std::next(it);
            if (it->transfer->IsDone()) {
                finished.splice(finished.end(), entries, it);
            }
            it = next;
        }
    }
    // A done transfer's thread has at most its last few instructions left.
    for (auto& entry : finished) {
        entry.thread.join();
    }
}

void BackgroundJobs::Start(std::shared_ptr<Engine::HttpTransfer> transfer,
                           std::function<void()> job) {
    JoinFinished();
    std::lock_guard lock(mutex);
    entries.push_back({std::move(transfer), std::thread(std::move(job))});
}

void BackgroundJobs::WaitUntilDone() {
    std::vector<std::shared_ptr<Engine::HttpTransfer>> started;
    {
        std::lock_guard lock(mutex);
        for (const Entry& entry : entries) {
            // The shared pointer keeps the transfer alive if JoinFinished drops its entry
            // meanwhile.
            started.push_back(entry.transfer);
        }
    }
    // Outside the lock: a transfer finishing now may start another job.
    for (const auto& transfer : started) {
        transfer->WaitUntilDone();
    }
}

}  // namespace Larkspur::Platform
