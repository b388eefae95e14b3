/*
 * Checks in which frame, and at which point of it, coroutines resume. The fixture starts the scene
 * at construction; tests then start routines on a component, as jobs or through the dispatcher,
 * advance whole frames and compare what was recorded. Within a frame the order shown is update,
 * due routines, render, then end-of-frame waits. The routines write into locals of the test
 * through references, so those must outlive them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

// Adds nothing to Component; the tests need an instance on which to start routines.
class Host : public Component {};

class RoutineTest : public Testing::RuntimeFixture {
protected:
    RoutineTest() : host(Root().CreateChild("host").AddComponent<Host>()) { runtime.StartScene(); }
    // Frames until `done` holds, or -1 when it never does within `limit` frames.
    int FramesUntil(const bool& done, int limit = 1000) {
        // The flag is a reference because routines set it while Frames runs. It is tested before
        // each advance, so a flag already set costs no frame. The result is the runtime's own
        // frame number, not the number of frames waited.
        for (int i = 0; i < limit; ++i) {
            if (done) {
                return static_cast<int>(Frame());
            }
            Frames(1);
        }
        return done ? static_cast<int>(Frame()) : -1;
    }
    Host& host;
};

Routine WaitThenFlag(double seconds, bool& done) {
    co_await WaitSeconds{seconds};
    done = true;
}

struct WaitCase {
    double seconds;
    int frame;
};

TEST_F(RoutineTest, AWaitResumesInTheFirstFrameWhoseTimeHasReachedIt) {
    // Started before the first frame (at game time 0).
    std::vector<bool> flags(6);
    // Frames come 60 to the second: 0.5 s is 30 frames, and 0.51 s is 30.6, so it resumes in frame
    // 31. Zero and negative waits still resume no earlier than the next frame. The flags above
    // need one entry per case.
    const std::vector<WaitCase> cases = {{0.5, 30}, {5.0, 300}, {1.0 / 60, 1},
                                         {0.0, 1},  {-1.0, 1},  {0.51, 31}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Passes the vector and an index, because an element of a vector<bool> cannot bind to a
        // bool reference.
        host.StartRoutine([](double s, std::vector<bool>& f, std::size_t at) -> Routine {
            co_await WaitSeconds{s};
            f[at] = true;
        }(cases[i].seconds, flags, i));
    }
    std::vector<int> resumedAt(cases.size(), -1);
    // Runs one frame past the longest wait, 300; the check for a negative entry keeps the first
    // frame in which a flag was seen.
    for (int frame = 1; frame <= 301; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (flags[i] && resumedAt[i] < 0) {
                resumedAt[i] = frame;
            }
        }
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(resumedAt[i], cases[i].frame) << "wait of " << cases[i].seconds << " s";
    }
}

TEST_F(RoutineTest, AWaitStartedMidRunCountsFromTheCurrentGameTime) {
    Frames(10);
    bool done = false;
    host.StartRoutine(WaitThenFlag(0.5, done));
    // The wait starts at frame 10 and lasts 0.5 s, or 30 frames, which makes 40.
    EXPECT_EQ(FramesUntil(done), 40);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderInTheSameFrame) {
    std::vector<std::string> order;
    runtime.AddHook(FrameHook::Render, [&] { order.push_back("render"); });
    host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await WaitForEndOfFrame{};
        out.push_back("end of frame");
        co_await WaitForNextFrame{};
        out.push_back("next frame");
    }(order));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"render", "end of frame"}));
    Frames(1);
    // A next-frame wait resumes ahead of that frame's render, unlike the end-of-frame wait.
    EXPECT_EQ(order, (std::vector<std::string>{"render", "end of frame", "next frame", "render"}));
}

TEST_F(RoutineTest, RoutinesDueInOnePhaseRunInTheOrderTheyBeganWaiting) {
    std::vector<int> order;
    auto make = [&](int id, double s) {
        host.StartRoutine([](std::vector<int>& out, int which, double wait) -> Routine {
            co_await WaitSeconds{wait};
            out.push_back(which);
        }(order, id, s));
    };
    // 0.1 s is 6 frames, so 1 and 3 fall due together in frame 6 and keep their starting order,
    // while 2 resumes in frame 1.
    make(1, 0.1);
    make(2, 0.0);
    make(3, 0.1);
    Frames(6);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(RoutineTest, AJobTakesItsFirstStepInTheRoutinePhaseOfTheNextFrame) {
    std::vector<std::string> order;
    runtime.AddHook(FrameHook::AfterUpdate, [&] { order.push_back("update"); });
    runtime.AddHook(FrameHook::Render, [&] { order.push_back("render"); });
    Job job = runtime.Jobs().Make([](std::vector<std::string>& out) -> Routine {
        out.push_back("step 1");
        co_await WaitForEndOfFrame{};
        out.push_back("step 2");
    }(order));
    // Start only schedules: it returns the job itself, and no code of the routine has run by then.
    Job& same = job.Start();
    EXPECT_EQ(&same, &job);
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "step 1", "render", "step 2"}));
    EXPECT_FALSE(job.IsRunning());
}

TEST_F(RoutineTest, AKilledJobNeverTakesAnotherStep) {
    int steps = 0;
    Job job = runtime.Jobs().Make([](int& count) -> Routine {
        for (;;) {
            ++count;
            co_await WaitSeconds{0.1};
        }
    }(steps));
    job.Start();
    Frames(1);
    EXPECT_EQ(steps, 1);
    job.Kill();
    // The next step was due 0.1 s, or 6 frames, after the first, so 30 frames would show several
    // if the kill had not held.
    Frames(30);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(job.IsRunning());

    int never = 0;
    Job killedBeforeStart = runtime.Jobs().Make([](int& count) -> Routine {
        ++count;
        co_return;
    }(never));
    killedBeforeStart.Start();
    // Killed before a frame has passed, so the body is never entered.
    killedBeforeStart.Kill();
    Frames(2);
    EXPECT_EQ(never, 0);
}

TEST_F(RoutineTest, AJobThatKillsItselfStopsAtOnce) {
    int after = 0;
    // Declared before it is assigned because the routine takes a reference to it. That works
    // because the body first runs in a later frame, when the assignment is complete.
    Job job;
    job = runtime.Jobs().Make([](Job& self, int& count) -> Routine {
        self.Kill();
        co_await WaitForNextFrame{};
        ++count;
    }(job, after));
    job.Start();
    Frames(3);
    EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutine) {
    bool otherDone = false;
    // Throws after a wait, so the exception arises inside a frame and not in StartRoutine. It must
    // be logged with its text, and the second routine, due in frame 6, must still finish.
    host.StartRoutine([]() -> Routine {
        co_await WaitForNextFrame{};
        throw std::out_of_range("index 7");
    }());
    host.StartRoutine(WaitThenFlag(0.1, otherDone));
    Frames(10);
    EXPECT_TRUE(otherDone);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "index 7"));
}

TEST_F(RoutineTest, DispatchedWorkRunsNextFrameAndWorkQueuedMeanwhileTheFrameAfter) {
    std::vector<int> order;
    // The inner call is queued while the queue is being worked off. If the dispatcher ran until it
    // was empty, 3 would already appear in the first frame.
    runtime.Dispatcher().Enqueue([&] {
        order.push_back(1);
        runtime.Dispatcher().Enqueue([&] { order.push_back(3); });
    });
    // Coroutine lambdas take what they use as parameters: a capture would dangle once the
    // temporary closure is gone.
    runtime.Dispatcher().Enqueue([](std::vector<int>& out) -> Routine {
        out.push_back(2);
        co_return;
    }(order));
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(RoutineStepTest, SteppingAFinishedRoutineIsAContractFailure) {
    Routine routine = []() -> Routine { co_return; }();
    // A null result means the routine ended without leaving anything to wait for.
    EXPECT_EQ(routine.Step(), nullptr);
    ASSERT_TRUE(routine.Done());
    // A death test runs its statement in a child process, so the abort does not end this one. The
    // second case covers a Routine that never had a coroutine.
    EXPECT_DEATH((void)routine.Step(), "Contract failed: Routine::Step on an empty or finished");
    EXPECT_DEATH((void)Routine().Step(), "Contract failed: Routine::Step on an empty or finished");
}

}  // namespace
}  // namespace Engine
