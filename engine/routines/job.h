#pragma once

#include <memory>
#include <string>

#include "engine/routines/routine.h"
#include "engine/routines/routine_scheduler.h"

namespace Engine {

// A routine job: a handle made from a routine. Start() schedules the first step for the
// routine phase of the next frame and returns the same handle; from then on the routine
// resumes like any other. Kill() stops it at its next step. Jobs belong to the engine, not
// to a component: destroying the component that started one does not stop it. Copies of a
// handle refer to the same job; an empty handle ignores Start and Kill. Main thread only.
class Job {
public:
    Job() = default;

    Job& Start();
    void Kill();
    // Started and neither finished nor killed.
    [[nodiscard]] bool IsRunning() const;
    [[nodiscard]] bool IsStarted() const { return shared && shared->started; }
    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(shared); }

private:
    friend class JobScheduler;
    struct Shared {
        RoutineScheduler* scheduler = nullptr;
        Routine pending;
        RoutineRef running;
        std::string name;
        bool started = false;
        bool killed = false;
    };
    explicit Job(std::shared_ptr<Shared> s) : shared(std::move(s)) {}
    std::shared_ptr<Shared> shared;
};

// Makes jobs from routines.
class JobScheduler {
public:
    explicit JobScheduler(RoutineScheduler& scheduler) : scheduler(scheduler) {}
    [[nodiscard]] Job Make(Routine routine, std::string name = "job");

private:
    RoutineScheduler& scheduler;
};

}  // namespace Engine
