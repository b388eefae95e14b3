#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

class Screen : public Component {};

// Counts its steps: one now, one per frame after it.
Routine Steps(int& steps) {
    for (;;) {
        ++steps;
        co_await WaitForNextFrame{};
    }
}

struct OwnedJobCase {
    std::string name;
    std::function<void(SceneObject&, Screen&)> after;  // done once the job has stepped
    bool endsTheJob;
};

class ComponentJobTest : public Testing::RuntimeFixture,
                         public ::testing::WithParamInterface<OwnedJobCase> {
protected:
    ComponentJobTest() : screen(object.AddComponent<Screen>()) { runtime.StartScene(); }
    SceneObject& object = Root().CreateChild("screen");
    Screen& screen;
};

// A component's job ends with the component, as its posts and routines do; hiding or
// disabling it leaves the job running, as it leaves a routine running.
TEST_P(ComponentJobTest, EndsWithTheComponentOnly) {
    int steps = 0;
    Job job = screen.StartJob(Steps(steps), "steps");
    EXPECT_EQ(steps, 0);  // a job's first step waits for the next frame
    Frames(2);
    ASSERT_EQ(steps, 2);
    GetParam().after(object, screen);
    Frames(3);
    EXPECT_EQ(job.IsRunning(), !GetParam().endsTheJob);
    // The frame in which the destruction was asked for still steps; none after it.
    EXPECT_EQ(steps, GetParam().endsTheJob ? 3 : 5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComponentJobTest,
    ::testing::Values(
        OwnedJobCase{"Destroyed", [](SceneObject&, Screen& s) { s.Object().Destroy(); }, true},
        OwnedJobCase{"Disabled", [](SceneObject&, Screen& s) { s.SetEnabled(false); }, false},
        OwnedJobCase{"Hidden", [](SceneObject& o, Screen&) { o.SetActive(false); }, false}),
    [](const ::testing::TestParamInfo<OwnedJobCase>& param) { return param.param.name; });

TEST_F(ComponentJobTest, AComponentBeingDestroyedStartsNoJob) {
    object.Destroy();
    int steps = 0;
    Job job = screen.StartJob(Steps(steps));
    EXPECT_FALSE(job);
    Frames(2);
    EXPECT_EQ(steps, 0);
}

}  // namespace
}  // namespace Engine
