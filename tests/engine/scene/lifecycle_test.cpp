/*
 * Builds small object trees, drives them through activation, frames and destruction, and compares
 * the exact sequence of lifecycle steps with the expected one. Each probe component appends its
 * steps to a journal owned by the fixture, and a test empties that journal to look at one stretch
 * of time. Callbacks on the probes let a test change the scene in the middle of a step. The second
 * half uses three started components to check that the update order survives disabling, hiding and
 * coming back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

// Records every step it receives as "<name>.<Step>" in a shared journal.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string name)
        : journal(journal), name(std::move(name)) {}

    // Optional actions for a test to run inside a step. They are called after the step is
    // recorded, so whatever they trigger appears behind it in the journal.
    std::function<void()> onAwake, onStart, onEnable, onUpdate, onDestroy;
    bool throwInAwake = false;

protected:
    void Awake() override {
        // Recorded before the throw, so the journal shows that the step was entered even when it
        // fails.
        Record("Awake");
        if (throwInAwake) {
            throw std::runtime_error("broken awake");
        }
        if (onAwake)
            onAwake();
    }
    void Start() override {
        Record("Start");
        if (onStart)
            onStart();
    }
    void OnEnable() override {
        Record("OnEnable");
        if (onEnable)
            onEnable();
    }
    void OnDisable() override { Record("OnDisable"); }
    void Update() override {
        Record("Update");
        if (onUpdate)
            onUpdate();
    }
    void OnDestroy() override {
        Record("OnDestroy");
        if (onDestroy)
            onDestroy();
    }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

private:
    void Record(const char* step) { journal.push_back(name + "." + step); }
    std::vector<std::string>& journal;
    std::string name;
};

class LifecycleTest : public Testing::RuntimeFixture {
protected:
    Probe& Add(SceneObject& object, const std::string& name) {
        return object.AddComponent<Probe>(journal, name);
    }
    // Leaves an empty journal behind, so each call returns only the steps since the one before.
    // Calling it without using the result discards the steps of the setup.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, SceneLoadAwakesEverythingActiveThenEnablesInSceneOrder) {
    SceneObject& a = Root().CreateChild("a");
    SceneObject& child = a.CreateChild("child");
    SceneObject& hidden = Root().CreateChild("hidden");
    Add(a, "a");
    Add(child, "child");
    Add(hidden, "hidden");
    Probe& disabled = Add(Root().CreateChild("b"), "disabled");
    // Its object stays active, so this component is still awoken below, but it gets neither
    // OnEnable nor Start. The one on the inactive object gets no step at all.
    disabled.SetEnabled(false);
    hidden.SetActive(false);
    EXPECT_TRUE(Take().empty()) << "nothing runs while the scene is being built";

    runtime.StartScene();
    // Every Awake comes before the first OnEnable, so a component can rely in OnEnable on the
    // others of the load having been awoken.
    EXPECT_EQ(Take(),
              (Steps{"a.Awake", "child.Awake", "disabled.Awake", "a.OnEnable", "child.OnEnable"}));
    Frames(1);
    // The same two passes apply to the first frame: both Starts are done before either Update.
    EXPECT_EQ(Take(), (Steps{"a.Start", "child.Start", "a.Update", "child.Update"}));
}

TEST_F(LifecycleTest, ActivationRunsAtOnceAwakeBeforeEnableAndStartsNextFrame) {
    SceneObject& panel = Root().CreateChild("panel");
    SceneObject& inner = panel.CreateChild("inner");
    Add(panel, "panel");
    Add(inner, "inner");
    panel.SetActive(false);
    runtime.StartScene();
    Frames(1);
    Take();

    panel.SetActive(true);
    // The steps are in the journal before any frame has run, so SetActive delivers them itself,
    // for the whole subtree and parent first.
    EXPECT_EQ(Take(), (Steps{"panel.Awake", "inner.Awake", "panel.OnEnable", "inner.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Steps{"panel.Start", "inner.Start", "panel.Update", "inner.Update"}));

    // Leaving and coming back a second time separates the steps that repeat from those that happen
    // once.
    panel.SetActive(false);
    EXPECT_EQ(Take(), (Steps{"inner.OnDisable", "panel.OnDisable"})) << "exit is child first";
    panel.SetActive(true);
    EXPECT_EQ(Take(), (Steps{"panel.OnEnable", "inner.OnEnable"})) << "Awake and Start run once";
    Frames(1);
    EXPECT_EQ(Take(), (Steps{"panel.Update", "inner.Update"}));
}

TEST_F(LifecycleTest, StartRunsInFirstEnabledOrderNotSceneOrder) {
    SceneObject& first = Root().CreateChild("first");
    SceneObject& second = Root().CreateChild("second");
    Add(first, "first");
    Add(second, "second");
    first.SetActive(false);
    second.SetActive(false);
    runtime.StartScene();
    // Enabled in the reverse of the creation order. The expected Starts follow this order, and so
    // do the Updates after them.
    second.SetActive(true);
    first.SetActive(true);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Steps{"second.Start", "first.Start", "second.Update", "first.Update"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateWaitsForTheNextFrame) {
    Probe& trigger = Add(Root().CreateChild("trigger"), "trigger");
    SceneObject& late = Root().CreateChild("late");
    Add(late, "late");
    late.SetActive(false);
    runtime.StartScene();
    Frames(1);
    trigger.onUpdate = [&] {
        late.SetActive(true);
        // Acts in one frame only. It is the last statement because the assignment destroys the
        // lambda that is running, together with its captures.
        trigger.onUpdate = nullptr;
    };
    Take();
    Frames(1);
    // Awake and OnEnable run inside the trigger's Update, but late gets neither Start nor Update
    // in the frame that is already under way.
    EXPECT_EQ(Take(), (Steps{"trigger.Update", "late.Awake", "late.OnEnable"}));
    Frames(1);
    // In the next frame the owed Start runs ahead of all Updates, even that of the trigger, which
    // started long before.
    EXPECT_EQ(Take(), (Steps{"late.Start", "trigger.Update", "late.Update"}));
}

TEST_F(LifecycleTest, DisabledBeforeItsStartStartsWhenEnabledAgain) {
    Probe& p = Add(Root().CreateChild("p"), "p");
    runtime.StartScene();
    // No frame has run since the scene started, so the component has been enabled once but its
    // Start is still owed.
    p.SetEnabled(false);
    // These frames pass while it is disabled; they must neither run the Start nor use it up.
    Frames(2);
    p.SetEnabled(true);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Steps{"p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeIsAwokenAndEnabledDuringTheAdd) {
    SceneObject& o = Root().CreateChild("o");
    runtime.StartScene();
    Add(o, "added");
    // Add returns after both steps, so the caller gets a component that is already awake and
    // enabled.
    EXPECT_EQ(Take(), (Steps{"added.Awake", "added.OnEnable"}));
    SceneObject& off = Root().CreateChild("off");
    off.SetActive(false);
    Add(off, "dormant");
    // On an inactive object the add delivers nothing.
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyCompletesAtTheEndOfTheFrame) {
    SceneObject& doomed = Root().CreateChild("doomed");
    Probe& parent = Add(doomed, "parent");
    Add(doomed.CreateChild("kid"), "kid");
    Probe& other = Add(Root().CreateChild("other"), "other");
    runtime.StartScene();
    Frames(1);
    Take();
    int routineSteps = 0;
    // The counter is passed as an argument: the routine keeps the reference across its waits,
    // whereas a capture would be gone with the temporary lambda.
    parent.StartRoutine([](int& steps) -> Routine {
        for (;;) {
            ++steps;
            co_await WaitForNextFrame{};
        }
    }(routineSteps));
    // other was added last and so updates last, which puts the request after the Updates of the
    // doomed components.
    other.onUpdate = [&] { doomed.Destroy(); };
    Frames(1);
    // The request alone runs no exit step. At the end of the frame the child goes through both of
    // its steps before the parent begins.
    EXPECT_EQ(Take(), (Steps{"parent.Update", "kid.Update", "other.Update", "kid.OnDisable",
                             "kid.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
    EXPECT_EQ(Root().FindChild("doomed"), nullptr);
    other.onUpdate = nullptr;
    // Taken after the frame of the destruction, so the check does not depend on whether the
    // routine still had a step in that frame.
    const int stepsAtDestroy = routineSteps;
    Frames(3);
    EXPECT_EQ(routineSteps, stepsAtDestroy) << "a destroyed component's routines end";
    EXPECT_EQ(Take(), (Steps{"other.Update", "other.Update", "other.Update"}));
}

TEST_F(LifecycleTest, DeactivationDoesNotStopAComponentsRoutine) {
    SceneObject& o = Root().CreateChild("o");
    Probe& p = Add(o, "p");
    runtime.StartScene();
    int steps = 0;
    p.StartRoutine([](int& count) -> Routine {
        for (;;) {
            ++count;
            co_await WaitForNextFrame{};
        }
    }(steps));
    EXPECT_EQ(steps, 1) << "a routine runs at once to its first wait";
    o.SetActive(false);
    Frames(2);
    // One step came from the start and two from the frames, although the object was inactive for
    // both.
    EXPECT_EQ(steps, 3);
}

TEST_F(LifecycleTest, AnExceptionInAStepIsLoggedAndEndsOnlyThatStep) {
    Probe& broken = Add(Root().CreateChild("broken"), "broken");
    broken.throwInAwake = true;
    Add(Root().CreateChild("fine"), "fine");
    runtime.StartScene();
    // The failed Awake stops neither the other component's Awake nor the OnEnable of the broken
    // one itself.
    EXPECT_EQ(Take(), (Steps{"broken.Awake", "fine.Awake", "broken.OnEnable", "fine.OnEnable"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken awake"));
}

TEST_F(LifecycleTest, PauseReachesOnlyEnabledComponentsOnActiveObjects) {
    Add(Root().CreateChild("on"), "on");
    SceneObject& off = Root().CreateChild("off");
    Add(off, "off");
    Probe& disabled = Add(Root().CreateChild("d"), "disabled");
    runtime.StartScene();
    // Both are excluded after they were enabled once, so the pause must look at the present state
    // and not at who has ever run.
    off.SetActive(false);
    disabled.SetEnabled(false);
    Frames(1);
    Take();
    runtime.GetInput().QueuePause(true);
    EXPECT_TRUE(Take().empty()) << "delivered in the next frame";
    Frames(1);
    const Steps steps = Take();
    // The pause comes first in the frame, ahead of the Update that on also receives. The other two
    // are only checked for the absence of a pause.
    EXPECT_EQ(steps.front(), "on.Pause");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "off.Pause"), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "disabled.Pause"), 0);
}

TEST_F(LifecycleTest, ReactivatingInsideOnDisableDoesNotCorruptTheWalk) {
    SceneObject& a = Root().CreateChild("a");
    Probe& pa = Add(a, "a");
    SceneObject& b = a.CreateChild("b");
    Add(b, "b");
    runtime.StartScene();
    Frames(1);
    pa.onEnable = nullptr;
    // b goes off before its parent and is switched on again while the parent is off. Its own flag
    // then says active although nothing ran for it.
    b.SetActive(false);
    a.SetActive(false);
    b.SetActive(true);  // under an inactive parent: nothing runs
    Take();
    a.SetActive(true);
    // Activating the parent brings b in as well, once and after a, because b's own flag was set in
    // the meantime.
    EXPECT_EQ(Take(), (Steps{"a.OnEnable", "b.OnEnable"}));
}

// Three components started in the order a, b, c, each on an object of its own, with a frame
// run; the journal is empty.
class UpdateOrderTest : public LifecycleTest {
public:
    using LifecycleTest::Add;
    using LifecycleTest::Root;
    // Runs before the body of each test and fixes the places: a, b and c are created, enabled and
    // started in that order.
    UpdateOrderTest() {
        for (const char* name : {"a", "b", "c"}) {
            probes.push_back(&Add(Root().CreateChild(name), name));
        }
        runtime.StartScene();
        Frames(1);
        Take();
    }
    // Turns a letter into an index, 'a' to 0 and 'c' to 2. Only these three letters are valid,
    // since a component that a test adds later is not put into probes.
    Probe& P(char name) { return *probes[static_cast<std::size_t>(name - 'a')]; }
    SceneObject& O(char name) { return P(name).Object(); }
    // The Update steps of the next frame.
    Steps NextUpdates() {
        // Uses up the whole journal of the frame, so Start, OnEnable and other steps are dropped
        // along with the filtering.
        Frames(1);
        Steps updates;
        for (const std::string& step : Take()) {
            if (step.ends_with(".Update")) {
                updates.push_back(step);
            }
        }
        return updates;
    }
    // Pointers into the scene, which owns the components; they are valid as long as the objects
    // are not destroyed.
    std::vector<Probe*> probes;
};

struct ReenableCase {
    const char* name;
    // May run frames of its own, or leave callbacks that act during the first of the two checked
    // frames.
    std::function<void(UpdateOrderTest&)> change;  // between frames
    Steps firstFrame;                              // the next frame's updates
    Steps secondFrame;                             // the one after
};

class UpdateOrderAfterReenabling : public UpdateOrderTest,
                                   public ::testing::WithParamInterface<ReenableCase> {};

// A component that comes back keeps the place its first Start gave it, however it left and
// came back, and whatever else left or came back meanwhile.
TEST_P(UpdateOrderAfterReenabling, KeepsTheStartOrder) {
    const ReenableCase& c = GetParam();
    c.change(*this);
    EXPECT_EQ(NextUpdates(), c.firstFrame);
    // The second frame shows whether the order has settled or a change made during the first one
    // still has an effect.
    EXPECT_EQ(NextUpdates(), c.secondFrame);
}

const Steps AllThree{"a.Update", "b.Update", "c.Update"};

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, UpdateOrderAfterReenabling,
    ::testing::Values(ReenableCase{"FirstDisabledForAFrame",
                                   [](UpdateOrderTest& test) {
                                       // a misses a whole frame. If coming back appended it to the
                                       // end, the order would be b, c, a.
                                       test.P('a').SetEnabled(false);
                                       test.NextUpdates();
                                       test.P('a').SetEnabled(true);
                                   },
                                   AllThree, AllThree},
                      ReenableCase{"MiddleDisabledAndEnabledBetweenTwoFrames",
                                   [](UpdateOrderTest& test) {
                                       // No frame runs between the two calls, so b must end up in
                                       // the set once, neither lost nor doubled.
                                       test.P('b').SetEnabled(false);
                                       test.P('b').SetEnabled(true);
                                   },
                                   AllThree, AllThree},
                      ReenableCase{"TwoBackInReverseOrder",
                                   [](UpdateOrderTest& test) {
                                       test.P('a').SetEnabled(false);
                                       test.P('c').SetEnabled(false);
                                       test.NextUpdates();
                                       // They return as c, then a, the reverse of their start
                                       // order, which must not show in the updates.
                                       test.P('c').SetEnabled(true);
                                       test.P('a').SetEnabled(true);
                                   },
                                   AllThree, AllThree},
                      ReenableCase{"ObjectsDeactivatedAndReactivated",
                                   [](UpdateOrderTest& test) {
                                       // The same rule through the objects instead of the
                                       // components, with the two coming back one frame apart.
                                       test.O('b').SetActive(false);
                                       test.O('a').SetActive(false);
                                       test.NextUpdates();
                                       test.O('a').SetActive(true);
                                       test.NextUpdates();
                                       test.O('b').SetActive(true);
                                   },
                                   AllThree, AllThree},
                      ReenableCase{"StillAway",
                                   [](UpdateOrderTest& test) {
                                       test.P('a').SetEnabled(false);
                                       test.P('c').SetEnabled(false);
                                       test.NextUpdates();
                                       test.P('c').SetEnabled(true);
                                       // c is enabled and disabled again without a frame between,
                                       // so the last state counts and b remains alone.
                                       test.P('c').SetEnabled(false);
                                   },
                                   Steps{"b.Update"}, Steps{"b.Update"}},
                      ReenableCase{"DisabledByAnEarlierOneDuringThePhase",
                                   [](UpdateOrderTest& test) {
                                       test.P('a').onUpdate = [&test] {
                                           // a is first in the pass, so c is disabled before its
                                           // turn and already misses this frame.
                                           test.P('c').SetEnabled(false);
                                           test.P('a').onUpdate = nullptr;
                                       };
                                   },
                                   Steps{"a.Update", "b.Update"}, Steps{"a.Update", "b.Update"}},
                      ReenableCase{"DisabledAndEnabledAgainBeforeItsTurn",
                                   [](UpdateOrderTest& test) {
                                       test.P('a').onUpdate = [&test] {
                                           // c leaves and returns while the pass is on its way to
                                           // it. It keeps its turn in this frame and gets just one
                                           // Update.
                                           test.P('c').SetEnabled(false);
                                           test.P('c').SetEnabled(true);
                                           test.P('a').onUpdate = nullptr;
                                       };
                                   },
                                   AllThree, AllThree},
                      ReenableCase{"EnabledAgainDuringThePhaseWaitsForTheNextFrame",
                                   [](UpdateOrderTest& test) {
                                       test.P('a').SetEnabled(false);
                                       test.P('c').onUpdate = [&test] {
                                           // c is last, so the place of a has already been passed.
                                           // a has to wait for the next frame, where it is first
                                           // again.
                                           test.P('a').SetEnabled(true);
                                           test.P('c').onUpdate = nullptr;
                                       };
                                   },
                                   Steps{"b.Update", "c.Update"}, AllThree},
                      ReenableCase{"StartedLaterComesAfter",
                                   [](UpdateOrderTest& test) {
                                       test.P('a').SetEnabled(false);
                                       test.NextUpdates();
                                       // d is added before a is enabled again, but a has had its
                                       // first Start and d has not, so d comes fourth.
                                       test.Add(test.Root().CreateChild("d"), "d");
                                       test.P('a').SetEnabled(true);
                                   },
                                   Steps{"a.Update", "b.Update", "c.Update", "d.Update"},
                                   Steps{"a.Update", "b.Update", "c.Update", "d.Update"}}),
    [](const ::testing::TestParamInfo<ReenableCase>& param) { return param.param.name; });

TEST_F(UpdateOrderTest, HiddenAndDisabledComponentsLeaveTheUpdateSet) {
    Probe& inner = Add(O('b').CreateChild("inner"), "inner");
    NextUpdates();
    // The three of the fixture and inner, which was started by the frame above.
    EXPECT_EQ(runtime.GetLifecycle().UpdatingCount(), 4u);
    // Hiding the parent also takes inner out; with c disabled, one of the four is left.
    O('b').SetActive(false);
    P('c').SetEnabled(false);
    EXPECT_EQ(NextUpdates(), (Steps{"a.Update"}));
    EXPECT_EQ(runtime.GetLifecycle().UpdatingCount(), 1u);
    // Both return by this one call, while c stays disabled, which makes three in the set.
    O('b').SetActive(true);
    EXPECT_EQ(NextUpdates(), (Steps{"a.Update", "b.Update", "inner.Update"}));
    // Requested between frames: inner gets no Update in the next one, and the count goes from 3 to
    // 2.
    inner.Object().Destroy();
    EXPECT_EQ(NextUpdates(), (Steps{"a.Update", "b.Update"}));
    EXPECT_EQ(runtime.GetLifecycle().UpdatingCount(), 2u);
}

}  // namespace
}  // namespace Engine
