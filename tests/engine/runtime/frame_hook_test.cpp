/*
 * Changes a phase's hook list from inside a running hook, steps whole frames, and checks the
 * effect by the names the hooks push into a local vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

using FrameHookTest = Testing::RuntimeFixture;

TEST_F(FrameHookTest, AHookRemovedByAnEarlierHookOfThePassDoesNotRun) {
    std::vector<std::string> ran;
    Runtime::HookId second = 0;
    runtime.AddHook(FrameHook::AfterUpdate, [&] {
        ran.push_back("first");
        runtime.RemoveHook(second);
    });
    // The first hook captures this variable by reference, so it removes the id assigned here
    // although it was registered earlier.
    second = runtime.AddHook(FrameHook::AfterUpdate, [&] { ran.push_back("second"); });
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first"}));
}

TEST_F(FrameHookTest, AHookAddedDuringAPassFirstRunsInTheNextPassAndOneMayRemoveItself) {
    std::vector<std::string> ran;
    Runtime::HookId self = 0;
    self = runtime.AddHook(FrameHook::Render, [&] {
        ran.push_back("once");
        runtime.RemoveHook(self);
        runtime.AddHook(FrameHook::Render, [&] { ran.push_back("added"); });
    });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"once"}));
    // Two more frames give two entries, not three: the adding hook has removed itself, so one
    // added hook exists.
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "added", "added"}));
}

}  // namespace
}  // namespace Engine
