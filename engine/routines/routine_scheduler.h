#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/main_thread_check.h"
#include "engine/routines/routine.h"
#include "engine/time/clock.h"

namespace Engine {

class Time;

// One running routine, shared between the scheduler and whoever may stop it (its component,
// a job handle). Only the scheduler resumes it.
struct RoutineState {
    Routine routine;
    std::string name;
    std::uint64_t waitSequence = 0;  // orders resumption among routines due in one phase
    Ticks dueTicks = 0;
    std::int64_t firstStepFrame = 0;  // jobs: the earliest frame of their first step
    bool pendingFirstStep = false;
    bool running = false;
    bool stopped = false;
};

using RoutineRef = std::shared_ptr<RoutineState>;

// Resumes routines in the frame phases they wait for. Main thread only.
// Routines due in one phase run in the order in which they began waiting.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once to its first wait, then schedules it. Returns its state, or
    // null when it already finished.
    RoutineRef StartNow(Routine routine, std::string name = "routine");
    // Schedules the routine's first step for the routine phase of the next frame (jobs).
    RoutineRef StartNextFrame(Routine routine, std::string name = "job");
    // Stops a routine at its next step: its frame is destroyed now, or right after the step
    // that is running (a routine stopping itself).
    void Stop(const RoutineRef& state);

    // Phase 6: routines waiting one frame, whose wait has elapsed, and jobs due to begin.
    void RunRoutinePhase();
    // Phase 8: routines waiting for the end of the frame.
    void RunEndOfFramePhase();

    [[nodiscard]] std::size_t ActiveCount() const;
    // When a routine is next due, in game ticks: now while one waits a frame, the end of a
    // frame or its first step; else the earliest timed wait; none while nothing waits. A
    // routine stopped meanwhile may still count once, which only wakes a loop early.
    [[nodiscard]] std::optional<Ticks> NextDue() const;

private:
    struct TimedEntry {
        Ticks due;
        std::uint64_t sequence;
        RoutineRef state;
        bool operator>(const TimedEntry& o) const {
            return due != o.due ? due > o.due : sequence > o.sequence;
        }
    };

    // Both take the reference they are given: a frame moves each due routine from its list
    // back into a list, with no reference counting in between.
    void Resume(RoutineRef state);
    void Park(RoutineRef state);
    void ParkForNextFrame(RoutineRef state);
    void Finish(const RoutineRef& state);

    const Time& time;
    std::uint64_t nextSequence = 1;
    std::vector<RoutineRef> nextFrame;
    std::vector<RoutineRef> endOfFrame;
    std::vector<RoutineRef> jobsToBegin;
    std::priority_queue<TimedEntry, std::vector<TimedEntry>, std::greater<>> timed;
    std::vector<RoutineRef> beforePhase;  // one-frame waits begun earlier in this frame
    std::vector<RoutineRef> scratch;
    // Frame 0 is the load, which has no routine phase: what waits there resumes in frame 1.
    std::int64_t lastRoutinePhaseFrame = 0;
    std::size_t live = 0;
    MainThreadCheck mainThread;
};

}  // namespace Engine
