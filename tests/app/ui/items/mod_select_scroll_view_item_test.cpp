/*
 * Covers list items that open a mod's description screen on a click, either at once or behind an
 * interstitial, as a random draw decides. Three items are built under the mods screen before the
 * scene starts; opening that screen and running a frame lets them subscribe to their buttons.
 * Tests then queue the draws, click, and look at which screen is up. Items 1 and 2 share mod id 1,
 * while item 0 is the one used for the unknown id and for destruction.
 */
#include "app/ui/items/mod_select_scroll_view_item.h"

#include <gtest/gtest.h>

#include "tests/support/param_names.h"
#include "tests/support/screen_scene.h"

namespace Larkspur::UI::Items {
namespace {

class ModItemTest : public Larkspur::Testing::ScreenScene {
protected:
    ModItemTest() {
        Engine::SceneObject& list = mods->Object().CreateChild("List");
        for (int i = 0; i < 3; ++i) {
            Engine::SceneObject& object = list.CreateChild("Item" + std::to_string(i));
            object.AddComponent<Engine::RectTransform>();
            auto& item = object.AddComponent<ModSelectScrollViewItem>();
            // Item 0's button sits beside it, so the item can go while the button stays.
            Engine::SceneObject& buttonObject = i == 0 ? list.CreateChild("Button0") : object;
            // Items 1 and 2 already got a RectTransform with their own object above; the separate
            // button object still needs one.
            if (i == 0) {
                buttonObject.AddComponent<Engine::RectTransform>();
            }
            item.descriptionButton = &buttonObject.AddComponent<Engine::Button>();
            items.push_back(&item);
        }
        items[0]->modId = 0;
        items[1]->modId = 1;
        items[2]->modId = 1;  // two items may open the same screen
    }
    // The catalogue screen is up, its items started.
    void OpenModsScreen() {
        windows->ShowModsScreen();
        // The frame is needed: items subscribe at their start, so a click before it would find no
        // listener.
        Frames(1);
    }
    std::vector<ModSelectScrollViewItem*> items;
};

struct ChanceCase {
    float chance;
    float draw;
    // True when draw <= chance. Equality counts, so 0.3 against 0.3 goes through the ads and 0.31
    // does not; even a chance of 0 does so on a draw of exactly 0.
    bool throughAds;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring a second gtest Test base
// beside the fixture's.
class ModItemChance : public ModItemTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(ModItemChance, TheDrawDecidesWhetherTheScreenWaitsForTheAdsManager) {
    const ChanceCase c = GetParam();
    StartSceneWithAds();
    OpenModsScreen();
    items[1]->interstitialChance = c.chance;
    // With an ad ready, the draw alone decides the route.
    sdk.SetReady(Engine::AdFormat::Interstitial, true);
    runtime.GetRandom().Queue({c.draw});
    const int clicks = Clicks();

    Click(items[1]->descriptionButton);

    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(sdk.Count("show interstitial"), c.throughAds ? 1 : 0);
    EXPECT_EQ(Shown(*descriptions[1]), !c.throughAds);
    if (c.throughAds) {
        // Ten frames without a change show that no short timeout opens the screen. It appears in
        // the frame after the ad is hidden, not within the RaiseHidden call.
        Frames(10);
        EXPECT_FALSE(Shown(*descriptions[1])) << "never before the ads manager calls back";
        sdk.RaiseHidden(Engine::AdFormat::Interstitial, "inter");
        EXPECT_FALSE(Shown(*descriptions[1]));
        Frames(1);
        EXPECT_TRUE(Shown(*descriptions[1]));
    }
    EXPECT_EQ(windows->LastAppDescrScreen(), descriptions[1]);
}

INSTANTIATE_TEST_SUITE_P(Draws, ModItemChance,
                         ::testing::Values(ChanceCase{0.3f, 0.3f, true},
                                           ChanceCase{0.3f, 0.31f, false},
                                           ChanceCase{0.0f, 0.0f, true},
                                           ChanceCase{0.0f, 0.001f, false},
                                           ChanceCase{1.0f, 1.0f, true}),
                         [](const ::testing::TestParamInfo<ChanceCase>& testCase) {
                             // Both numbers go into the name, since chances 0.3 and 0.0 each occur
                             // twice and names must be unique.
                             return "Chance" + Engine::Testing::ParamName(testCase.param.chance) +
                                    "_Draw" + Engine::Testing::ParamName(testCase.param.draw);
                         });

TEST_F(ModItemTest, TheDefaultChanceIsThreeTenths) {
    EXPECT_FLOAT_EQ(ModSelectScrollViewItem{}.InterstitialChance(), 0.3f);
}

TEST_F(ModItemTest, TwoItemsWithTheSameModOpenTheSameScreen) {
    StartScene();
    OpenModsScreen();
    // One draw for each of the two clicks, both above the default chance of 0.3, so the screens
    // open without an interstitial.
    runtime.GetRandom().Queue({1.0f, 1.0f});
    Click(items[2]->descriptionButton);
    EXPECT_TRUE(Shown(*descriptions[1]));
    descriptions[1]->GoBack();
    Click(items[1]->descriptionButton);
    EXPECT_TRUE(Shown(*descriptions[1]));
    EXPECT_EQ(windows->LastAppDescrScreen(), descriptions[1]);
}

TEST_F(ModItemTest, AnIdOutsideTheScreensWritesTheErrorAndShowsNothing) {
    StartScene();
    OpenModsScreen();
    items[0]->modId = 2;
    runtime.GetRandom().Queue({1.0f});
    Click(items[0]->descriptionButton);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Unknown description screen ID -> 2"));
    // A failed lookup must leave the current screen up; hiding it first would leave the user with
    // nothing to click.
    EXPECT_TRUE(Shown(*mods));
}

TEST_F(ModItemTest, TheItemStaysSubscribedWhileDisabledAndLetsGoWhenDestroyed) {
    StartScene();
    OpenModsScreen();
    // Item 0's button is a separate object, so this reference outlives the item destroyed below.
    Engine::Button& button = *items[0]->descriptionButton;
    EXPECT_EQ(button.OnClick().RuntimeCount(), 1u);
    windows->HideModsScreen();
    EXPECT_EQ(button.OnClick().RuntimeCount(), 1u);
    windows->ShowModsScreen();
    EXPECT_EQ(button.OnClick().RuntimeCount(), 1u) << "subscribed once, at its start";
    items[0]->Object().Destroy();
    // The check waits a frame for the destruction to take effect. A listener left behind would
    // call into an item that no longer exists.
    Frames(1);
    EXPECT_EQ(button.OnClick().RuntimeCount(), 0u);
}

}  // namespace
}  // namespace Larkspur::UI::Items
