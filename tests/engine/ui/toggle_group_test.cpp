/*
 * Checks that toggles sharing a group keep at most one of them on, and how they join, leave and
 * report changes. The fixture makes three toggles that belong to no group yet, so each test
 * chooses whether they join before or after the scene starts. Listeners write each change to a
 * journal, which shows the order of notifications as well as the final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/toggle.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

class UiToggleGroupTest : public Testing::UiFixture {
protected:
    // The toggles stand in a row, 100 wide and 200 apart. Each listener copies its name, because
    // the string in the loop is gone by the time a toggle changes.
    UiToggleGroupTest() : group(canvasObject.AddComponent<ToggleGroup>()) {
        for (int i = 0; i < 3; ++i) {
            const std::string name = "T" + std::to_string(i);
            Toggle& toggle = AddBox(canvasObject, name, {static_cast<float>(i) * 200, 0, 100, 100})
                                 .AddComponent<Toggle>();
            toggle.OnValueChanged().AddListener(
                [this, name](bool on) { journal.push_back(name + (on ? " on" : " off")); });
            toggles.push_back(&toggle);
        }
    }
    void JoinAll() {
        for (Toggle* t : toggles) {
            t->SetGroup(&group);
        }
    }
    [[nodiscard]] int OnCount() const {
        int n = 0;
        for (Toggle* t : toggles) {
            n += t->IsOn() ? 1 : 0;
        }
        return n;
    }
    // The indexes of the toggles that are on.
    [[nodiscard]] std::vector<int> OnToggles() const {
        std::vector<int> on;
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            if (toggles[i]->IsOn()) {
                on.push_back(static_cast<int>(i));
            }
        }
        return on;
    }
    // Must match the boxes placed in the constructor: toggle 2 starts at 400, so its centre is at
    // 450.
    Vector2 CentreOf(int i) { return {static_cast<float>(i) * 200 + 50, 50}; }

    ToggleGroup& group;
    std::vector<Toggle*> toggles;
    std::vector<std::string> journal;
};

TEST_F(UiToggleGroupTest, EnablingAGroupWithNoneOnSwitchesTheFirstOn) {
    // Joining comes before the start, so the group already knows its toggles when it is enabled
    // and can pick the first.
    JoinAll();
    runtime.StartScene();
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(OnCount(), 1);
    EXPECT_EQ(group.FirstActiveToggle(), toggles[0]);
}

TEST_F(UiToggleGroupTest, SwitchingOneOnSwitchesTheOtherOffFirst) {
    JoinAll();
    runtime.StartScene();
    // Drops whatever the start itself reported, so the journal holds the click's changes alone.
    journal.clear();
    ClickAt(CentreOf(2));
    // The order counts: a listener to the second change already finds the old toggle off.
    EXPECT_EQ(journal, (std::vector<std::string>{"T0 off", "T2 on"}));
    EXPECT_EQ(OnCount(), 1);
    EXPECT_EQ(group.FirstActiveToggle(), toggles[2]);
}

TEST_F(UiToggleGroupTest, TheOneOnCannotBeClickedOffUnlessTheGroupAllowsIt) {
    JoinAll();
    runtime.StartScene();
    journal.clear();
    // T0 is the one the start switched on, so this click tries to leave the group with none.
    ClickAt(CentreOf(0));
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(journal.empty());

    group.SetAllowSwitchOff(true);
    ClickAt(CentreOf(0));
    EXPECT_EQ(OnCount(), 0);
    EXPECT_EQ(group.FirstActiveToggle(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"T0 off"}));
}

TEST_F(UiToggleGroupTest, EachClickLeavesTheClickedOneOnOrNoneWhenItWasOn) {
    // Set before the start, so that no click in the steps is held back by the rule that one must
    // stay on.
    group.SetAllowSwitchOff(true);
    JoinAll();
    runtime.StartScene();
    // Each click, and the toggles on after it: the clicked one, or none when it was on.
    const std::pair<int, std::vector<int>> steps[] = {{1, {1}}, {2, {2}}, {2, {}},  {0, {0}},
                                                      {1, {1}}, {1, {}},  {0, {0}}, {2, {2}}};
    for (const auto& [clicked, on] : steps) {
        ClickAt(CentreOf(clicked));
        EXPECT_EQ(OnToggles(), on) << "after a click on T" << clicked;
        EXPECT_EQ(group.FirstActiveToggle(),
                  on.empty() ? nullptr : toggles[static_cast<std::size_t>(on.front())]);
    }
}

TEST_F(UiToggleGroupTest, JoiningWhileOnSwitchesTheGroupsOtherToggleOff) {
    toggles[0]->SetGroup(&group);
    runtime.StartScene();
    toggles[1]->SetIsOn(true);  // not in the group yet: both on
    EXPECT_EQ(OnCount(), 2);
    toggles[1]->SetGroup(&group);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    // Being switched off does not end membership; both are listed, in the order they joined.
    EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{toggles[0], toggles[1]}));
}

TEST_F(UiToggleGroupTest, LeavingAGroupAndBeingDestroyedUnregister) {
    JoinAll();
    runtime.StartScene();
    toggles[1]->SetGroup(nullptr);
    EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{toggles[0], toggles[2]}));
    toggles[2]->Object().Destroy();
    // The frame lets the destruction take effect before the list is read. The fixture's own list
    // still holds the pointer, so nothing after this may use toggles[2].
    Frames(1);
    EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{toggles[0]}));
}

TEST_F(UiToggleGroupTest, TogglesWithoutAGroupFlipAndNotifyEachChange) {
    runtime.StartScene();
    ClickAt(CentreOf(1));
    ClickAt(CentreOf(1));
    // Switches on without an entry in the journal, so the journal below ends with the two clicks.
    toggles[1]->SetIsOnWithoutNotify(true);
    toggles[1]->SetIsOn(true);  // no change, no notification
    EXPECT_EQ(journal, (std::vector<std::string>{"T1 on", "T1 off"}));
    EXPECT_TRUE(toggles[1]->IsOn());
}

}  // namespace
}  // namespace Engine
