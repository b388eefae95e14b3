/*
 * Checks what Runtime::NextDueIn answers for different kinds of pending work. The fixture starts
 * the scene and runs one frame, a case then arranges its work, and the answer is compared in
 * ticks. Zero means the next frame already has work, a positive number is the time until a wait
 * ends, and no value means that nothing is coming.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

Routine WaitThenStop(double seconds) {
    co_await WaitSeconds{seconds};
}

// Waits again as soon as it resumes, so it has work in every frame and never finishes.
Routine EveryFrame() {
    for (;;) {
        co_await WaitForNextFrame{};
    }
}

class RuntimeNextDueTest : public Testing::RuntimeFixture {
public:
    using RuntimeFixture::runtime;
    // The first frame runs here so that work left from starting the scene does not show up in a
    // case's answer.
    RuntimeNextDueTest() {
        runtime.StartScene();
        Frames(1);
    }
    // Kept in the fixture so that the reference outlives the arrange function that starts the
    // routine.
    std::optional<RoutineRef> routine;
};

struct DueCase {
    const char* name;
    std::function<void(RuntimeNextDueTest&)> arrange;
    std::optional<Ticks> dueIn;
};

class TheNextDueTime : public RuntimeNextDueTest, public ::testing::WithParamInterface<DueCase> {};

// A window that sleeps until then must not miss any of the engine's work.
TEST_P(TheNextDueTime, IsWhenTheEngineHasWorkForAFrame) {
    GetParam().arrange(*this);
    EXPECT_EQ(runtime.NextDueIn(), GetParam().dueIn);
}

// Ticks: 60,000,000 a second.
INSTANTIATE_TEST_SUITE_P(
    Runtime, TheNextDueTime,
    ::testing::Values(
        DueCase{"NothingScheduled", [](RuntimeNextDueTest&) {}, std::nullopt},
        DueCase{"AQueuedAction",
                [](RuntimeNextDueTest& test) { test.runtime.Dispatcher().Enqueue([] {}); }, 0},
        DueCase{"AComponentWaitingForItsStart",
                [](RuntimeNextDueTest& test) {
                    test.runtime.Root().CreateChild("late").AddComponent<Component>();
                },
                0},
        DueCase{"ARoutineWaitingAFrame",
                [](RuntimeNextDueTest& test) {
                    test.routine = test.runtime.Routines().StartNow(EveryFrame());
                },
                0},
        DueCase{"ARoutineWaitingTwoSeconds",
                [](RuntimeNextDueTest& test) {
                    test.routine = test.runtime.Routines().StartNow(WaitThenStop(2.0));
                },
                Ticks{120'000'000}},
        DueCase{"AWaitAtHalfTheTimeScale",
                [](RuntimeNextDueTest& test) {
                    test.routine = test.runtime.Routines().StartNow(WaitThenStop(2.0));
                    // The scale changes after the wait began and still counts: 120,000,000 ticks
                    // of scaled time take 240,000,000 at half speed.
                    test.runtime.GetTime().SetTimeScale(0.5f);
                },
                Ticks{240'000'000}},
        DueCase{"AWaitWithTimeStopped",
                [](RuntimeNextDueTest& test) {
                    test.routine = test.runtime.Routines().StartNow(WaitThenStop(2.0));
                    // At scale zero the wait can never end, so it gives no due time at all.
                    test.runtime.GetTime().SetTimeScale(0);
                },
                std::nullopt}),
    [](const ::testing::TestParamInfo<DueCase>& param) { return param.param.name; });

TEST_F(RuntimeNextDueTest, ATimedWaitComesCloserFrameByFrameAndIsGoneOnceResumed) {
    routine = runtime.Routines().StartNow(WaitThenStop(1.0));
    // Thirty frames take 30,000,000 ticks off the 60,000,000 of the wait, so a fixture frame lasts
    // a sixtieth of a second.
    Frames(30);
    EXPECT_EQ(runtime.NextDueIn(), Ticks{30'000'000});
    Frames(30);
    EXPECT_EQ(runtime.NextDueIn(), std::nullopt);
}

}  // namespace
}  // namespace Engine
