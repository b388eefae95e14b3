/*
 * Moves a job's routine from its handle to the scheduler on the first Start, with one shared
 * record behind all copies, so a second Start, or one after Kill, does nothing.
 */
#include "engine/routines/job.h"

namespace Engine {

Job JobScheduler::Make(Routine routine, std::string name) {
    auto shared = std::make_shared<Job::Shared>();
    shared->scheduler = &scheduler;
    shared->pending = std::move(routine);
    shared->name = std::move(name);
    return Job(std::move(shared));
}

Job& Job::Start() {
    if (shared && !shared->started && !shared->killed) {
        shared->started = true;
        shared->running =
            shared->scheduler->StartNextFrame(std::move(shared->pending), shared->name);
    }
    return *this;
}

void Job::Kill() {
    if (!shared || shared->killed) {
        return;
    }
    shared->killed = true;
    // Frees a routine that was not started; after Start it is already empty.
    shared->pending.Reset();
    if (shared->running) {
        shared->scheduler->Stop(shared->running);
    }
}

bool Job::IsRunning() const {
    return shared && shared->started && !shared->killed && shared->running &&
           !shared->running->stopped;
}

}  // namespace Engine
