/*
 * Posts actions and routines through a component and checks when they run and what becomes of them
 * once the component goes. The fixture starts a scene with one component on one object, and
 * whatever runs leaves an entry in the shared vector. An empty vector after some frames therefore
 * shows that a post was dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

class Screen : public Component {};

class ComponentPostTest : public Testing::RuntimeFixture {
protected:
    // object is declared before screen, so its initializer has already run when it is used here.
    ComponentPostTest() : screen(object.AddComponent<Screen>()) { runtime.StartScene(); }
    SceneObject& object = Root().CreateChild("screen");
    Screen& screen;
    std::vector<std::string> ran;
};

TEST_F(ComponentPostTest, APostRunsInTheDispatcherPhaseOfTheNextFrame) {
    screen.Post([&] { ran.push_back("action"); });
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"action"}));
}

struct GoneCase {
    std::string name;
    bool deletedFirst;  // gone from memory before the post's turn, not only asked to go
};

class ComponentGoneTest : public ComponentPostTest, public ::testing::WithParamInterface<GoneCase> {
protected:
    void PostBoth() {
        screen.Post([&] { ran.push_back("action"); });
        // The vector is an argument and not a capture, because captures live in the temporary
        // lambda, which is gone by the time the routine's body runs.
        screen.Post([](std::vector<std::string>& out) -> Routine {
            out.push_back("routine");
            co_return;
        }(ran));
    }
};

TEST_P(ComponentGoneTest, APostIsDroppedWhenItsComponentIsGone) {
    object.Destroy();
    bool posted = false;
    if (GetParam().deletedFirst) {
        // Posted after the dispatcher phase of the frame whose end deletes the object.
        runtime.AddHook(FrameHook::AfterUpdate, [&] {
            // Only the first frame posts: by the next one the object is deleted and screen refers
            // to nothing.
            if (!posted) {
                posted = true;
                PostBoth();
            }
        });
    } else {
        PostBoth();
    }
    Frames(3);
    EXPECT_TRUE(ran.empty());
    // A dropped post is no error, so it leaves nothing in the log either.
    EXPECT_TRUE(capture.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ComponentGoneTest,
                         ::testing::Values(GoneCase{"DestroyRequested", false},
                                           GoneCase{"Deleted", true}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(ComponentPostTest, APostedRoutineBelongsToTheComponentAndEndsWithIt) {
    screen.Post([](std::vector<std::string>& out) -> Routine {
        out.push_back("first step");
        co_await WaitSeconds{0.5};
        out.push_back("second step");
    }(ran));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first step"}));
    object.Destroy();
    // 60 frames are twice the 0.5 second wait, so a routine that had survived would have added its
    // second step.
    Frames(60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first step"}));
    EXPECT_EQ(runtime.Routines().ActiveCount(), 0u);
}

}  // namespace
}  // namespace Engine
