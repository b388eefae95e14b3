/*
 * Queues an action and a routine that throw, runs frames, and checks that the log gets one line
 * which names the source line of the Enqueue call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

using DispatcherTest = Testing::RuntimeFixture;

// "dispatcher_test.cpp:<line>": the place a test queued from, as the log names it.
std::string QueuedFrom(int line) {
    return "dispatcher_test.cpp:" + std::to_string(line) + " in ";
}

TEST_F(DispatcherTest, AnActionThatThrowsIsLoggedWithWhereItWasQueued) {
    // Has to stand directly above the Enqueue call, since the expected place is this line plus
    // one.
    const int line = __LINE__ + 1;
    runtime.Dispatcher().Enqueue([] { throw std::runtime_error("no screen"); });
    bool after = false;
    // Queued behind the throwing action to show that the exception does not stop the rest of the
    // queue.
    runtime.Dispatcher().Enqueue([&] { after = true; });
    Frames(1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string logged = capture.Lines()[0].text;
    EXPECT_EQ(logged.rfind("Exception in dispatched action queued at ", 0), 0u) << logged;
    EXPECT_NE(logged.find(QueuedFrom(line)), std::string::npos) << logged;
    EXPECT_NE(logged.find("no screen"), std::string::npos) << logged;
    EXPECT_TRUE(after);
}

TEST_F(DispatcherTest, ARoutineThatThrowsLaterIsLoggedWithWhereItWasQueued) {
    const int line = __LINE__ + 1;
    runtime.Dispatcher().Enqueue([]() -> Routine {
        co_await WaitForNextFrame{};
        throw std::runtime_error("late");
    }());
    // The first frame runs the routine to its wait, the second resumes it into the throw.
    Frames(2);
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string logged = capture.Lines()[0].text;
    EXPECT_EQ(logged.rfind("Exception in dispatched routine queued at ", 0), 0u) << logged;
    EXPECT_NE(logged.find(QueuedFrom(line)), std::string::npos) << logged;
}

}  // namespace
}  // namespace Engine
