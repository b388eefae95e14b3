/*
 * Runs routines one step at a time and files each, by the wait it asked for, into a list that a
 * later phase drains. Resume is the centre: it steps the routine, then either finishes it or hands
 * it to Park. Each frame's routine phase collects one-frame waits, elapsed timers and new jobs,
 * and resumes them in the order they began waiting; the end-of-frame phase drains its own list. A
 * stopped routine stays in its list until a phase meets it and skips it.
 */
#include "engine/routines/routine_scheduler.h"

#include <algorithm>

#include "engine/core/exceptions.h"
#include "engine/time/time.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() = default;

RoutineRef RoutineScheduler::StartNow(Routine routine, std::string name) {
    mainThread.Check();
    if (!routine.Valid()) {
        return nullptr;
    }
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->name = std::move(name);
    // Counted before the first step, because that step may end the routine and Finish then takes
    // the count down again.
    ++live;
    Resume(state);
    return state->stopped ? nullptr : state;
}

RoutineRef RoutineScheduler::StartNextFrame(Routine routine, std::string name) {
    mainThread.Check();
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->name = std::move(name);
    state->pendingFirstStep = true;
    state->firstStepFrame = time.FrameCount() + 1;
    state->waitSequence = nextSequence++;
    ++live;
    jobsToBegin.push_back(state);
    return state;
}

void RoutineScheduler::Stop(const RoutineRef& state) {
    mainThread.Check();
    if (!state || state->stopped) {
        return;
    }
    state->stopped = true;
    // A routine that stops itself is still executing, and its coroutine frame must not be
    // destroyed under it; Resume calls Finish once the step returns.
    if (!state->running) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(const RoutineRef& state) {
    // Set before Reset, since destroying the frame runs the destructors of the routine's locals,
    // and a Stop from one of them must return early.
    state->stopped = true;
    state->routine.Reset();
    --live;
}

void RoutineScheduler::Resume(RoutineRef state) {
    state->running = true;
    state->pendingFirstStep = false;
    std::exception_ptr error = state->routine.Step();
    state->running = false;
    if (error) {
        ReportException(state->name, error);
    }
    if (state->stopped || state->routine.Done()) {
        Finish(state);
        return;
    }
    Park(std::move(state));
}

void RoutineScheduler::Park(RoutineRef state) {
    const WaitRequest wait = state->routine.PendingWait();
    state->waitSequence = nextSequence++;
    switch (wait.kind) {
        case WaitKind::Seconds:
            if (wait.seconds > 0) {
                state->dueTicks = time.GameTicks() + SecondsToTicks(wait.seconds);
                // Braces evaluate left to right, so both fields are read before state is moved
                // from.
                timed.push({state->dueTicks, state->waitSequence, std::move(state)});
                return;
            }
            ParkForNextFrame(std::move(state));
            return;
        case WaitKind::EndOfFrame:
            endOfFrame.push_back(std::move(state));
            return;
        case WaitKind::NextFrame:
        case WaitKind::None:
            // A routine that suspended on something other than our awaiters waits a frame.
            ParkForNextFrame(std::move(state));
            return;
    }
}

void RoutineScheduler::ParkForNextFrame(RoutineRef state) {
    // A one-frame wait begun before this frame's routine phase (a click handler's, a
    // dispatched routine's) resumes in the next frame, never in the phase that follows it.
    (time.FrameCount() > lastRoutinePhaseFrame ? beforePhase : nextFrame)
        .push_back(std::move(state));
}

void RoutineScheduler::RunRoutinePhase() {
    mainThread.Check();
    // Snapshot of everything due now; routines that park again go to the next round.
    lastRoutinePhaseFrame = time.FrameCount();
    scratch.clear();
    scratch.swap(nextFrame);
    // Waits begun before this phase move up to the next one, and beforePhase receives the emptied
    // list.
    nextFrame.swap(beforePhase);
    const std::size_t untimed = scratch.size();
    while (!timed.empty() && timed.top().due <= time.GameTicks()) {
        scratch.push_back(timed.top().state);
        timed.pop();
    }
    std::vector<RoutineRef> jobs;
    jobs.swap(jobsToBegin);
    for (auto& job : jobs) {
        if (job->stopped) {
            continue;
        }
        // A job made in frame 10 has firstStepFrame 11, so frame 10's phase puts it back and frame
        // 11's runs it.
        if (job->firstStepFrame <= time.FrameCount()) {
            scratch.push_back(job);
        } else {
            jobsToBegin.push_back(job);
        }
    }
    if (scratch.size() > untimed) {
        auto bySequence = [](const RoutineRef& a, const RoutineRef& b) {
            return a->waitSequence < b->waitSequence;
        };
        std::sort(scratch.begin() + static_cast<std::ptrdiff_t>(untimed), scratch.end(),
                  bySequence);
        // One-frame waits were parked in rising sequence and need no sort; only the timers and
        // jobs behind them do before the two runs are merged.
        std::inplace_merge(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(untimed),
                           scratch.end(), bySequence);
    }
    std::vector<RoutineRef> due;
    // Iterating a local list leaves the members free to change while routines park, start or stop
    // others. Afterwards the larger buffer is kept for the next frame.
    due.swap(scratch);
    for (auto& state : due) {
        if (!state->stopped) {
            Resume(std::move(state));
        }
    }
    due.clear();
    if (scratch.capacity() < due.capacity()) {
        scratch.swap(due);
    }
}

void RoutineScheduler::RunEndOfFramePhase() {
    mainThread.Check();
    std::vector<RoutineRef> due;
    // A routine that waits for the end of frame again lands in the fresh list, so it runs in the
    // next such phase and this loop ends.
    due.swap(endOfFrame);
    for (auto& state : due) {
        if (!state->stopped) {
            Resume(std::move(state));
        }
    }
}

std::size_t RoutineScheduler::ActiveCount() const {
    return live;
}

std::optional<Ticks> RoutineScheduler::NextDue() const {
    // Work in any of these lists has no due time of its own, so it is reported as due now; nullopt
    // means nothing is waiting at all.
    if (!nextFrame.empty() || !endOfFrame.empty() || !jobsToBegin.empty() || !beforePhase.empty()) {
        return time.GameTicks();
    }
    if (timed.empty()) {
        return std::nullopt;
    }
    return timed.top().due;
}

}  // namespace Engine
