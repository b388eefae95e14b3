/*
 * Queues work on the dispatcher from other threads and checks that it runs on the main thread,
 * inside a frame. The producers only enqueue; the main thread calls Frames, which runs what is
 * queued, and joins the producers before it checks the results. Counters shared between threads
 * are atomic, while data touched only by the queued work and the main thread stays plain.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

using DispatcherThreadTest = Testing::RuntimeFixture;

TEST_F(DispatcherThreadTest, ActionsFromManyThreadsAllRunOnTheMainThreadInPerThreadOrder) {
    constexpr int threads = 4;
    constexpr int perThread = 2000;
    std::vector<std::vector<int>> seen(threads);  // touched on the main thread only
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::atomic<int> finishedProducers{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        producers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // t and i are copied, as both may be changed or gone by the time a frame runs the
                // action.
                runtime.Dispatcher().Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) {
                        ++offMain;
                    }
                    seen[static_cast<std::size_t>(t)].push_back(i);
                });
            }
            ++finishedProducers;
        });
    }
    // The main thread keeps running frames while the producers queue.
    while (finishedProducers.load() < threads) {
        Frames(1);
    }
    for (auto& p : producers) {
        p.join();
    }
    // A producer counts itself finished after its last Enqueue, so actions may still be waiting
    // when the loop ends. This frame runs them, which brings the total to 4 * 2000.
    Frames(1);

    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < threads; ++t) {
        const auto& got = seen[static_cast<std::size_t>(t)];
        ASSERT_EQ(got.size(), static_cast<std::size_t>(perThread));
        for (int i = 0; i < perThread; ++i) {
            ASSERT_EQ(got[static_cast<std::size_t>(i)], i);
        }
    }
    EXPECT_EQ(runtime.Dispatcher().PendingCount(), 0u);
}

TEST_F(DispatcherThreadTest, ARoutineQueuedFromAnotherThreadStartsInTheDispatcherPhase) {
    std::atomic<bool> queued{false};
    int steps = 0;
    std::thread producer([&] {
        // The counter comes in as a parameter and not as a capture: the lambda object dies with
        // this statement, while the routine keeps its parameters across waits.
        runtime.Dispatcher().Enqueue([](int& count) -> Routine {
            ++count;
            co_await WaitForNextFrame{};
            ++count;
        }(steps));
        queued = true;
    });
    producer.join();
    ASSERT_TRUE(queued.load());
    EXPECT_EQ(steps, 0);
    Frames(1);
    EXPECT_EQ(steps, 1) << "starts in the dispatcher phase and runs to its first wait";
    Frames(1);
    EXPECT_EQ(steps, 2);
}

// A frame loop asleep in its event wait is woken by every post, on the posting thread, and
// the action still runs on the main thread in the next frame.
TEST_F(DispatcherThreadTest, EveryPostFromAnotherThreadWakesTheLoopBeforeItsActionRuns) {
    std::atomic<int> wakes{0};
    runtime.Dispatcher().SetWakeUp([&wakes] { ++wakes; });
    bool ran = false;  // main thread only
    std::thread producer([&] {
        runtime.Dispatcher().Enqueue([&ran] { ran = true; });
        runtime.Dispatcher().Enqueue([] {});
    });
    producer.join();
    // Every post wakes the loop, even with another already pending: two posts, two wakes.
    EXPECT_EQ(wakes.load(), 2);
    EXPECT_FALSE(ran);
    Frames(1);
    EXPECT_TRUE(ran);
    // Take the callback off before the counter it refers to goes out of scope; a later post is
    // accepted without a wake.
    runtime.Dispatcher().SetWakeUp(nullptr);
    runtime.Dispatcher().Enqueue([] {});
    EXPECT_EQ(wakes.load(), 2);
}

}  // namespace
}  // namespace Engine
