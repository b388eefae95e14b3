/*
 * Checks a scrolling list that shows a long catalogue through a small pool of reused items. The
 * fixture builds a canvas, a viewport, the content and twenty items, then tests scroll, look mods
 * up, change the shown mods or enlarge the catalogue. After most of these steps a frame runs so
 * that the list can follow, and CheckedRows then compares the live items with the rows they should
 * stand for. Clicks are tested too, since an item may pass to another mod between a click and its
 * effect.
 */
#include "app/ui/items/mod_list_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "app/ui/items/mod_select_scroll_view_item.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_services.h"
#include "tests/support/screen_scene.h"

namespace Larkspur::UI::Items {
namespace {

// With these sizes row n starts 20 + 100 * n below the top of the content, so row 4 starts at 420.
constexpr float Row = 100;
constexpr float Padding = 20;
constexpr int Pool = 20;  // the margin stays three rows

// A mod's id is its position here, and its file name and keys carry the same number, so a test can
// tell from a key which mod an item shows.
Mods::ModDescriptionsSO Catalogue(int count) {
    std::vector<Mods::ModDescription> mods;
    for (int i = 0; i < count; ++i) {
        Mods::ModDescription mod("m_Mod" + std::to_string(i) + ".mcaddon");
        mod.titleKey = "title_" + std::to_string(i);
        mod.summaryKey = "summary_" + std::to_string(i);
        mods.push_back(mod);
    }
    return {mods, {}};
}

// A 1080x1920 canvas with a list of rows 100 high under a viewport 1000 high (ten rows in
// view), from a pool of twenty items, over a catalogue of 200 mods.
class ModListTest : public Larkspur::Testing::ScreenScene {
protected:
    ModListTest() : mods200(Catalogue(200)) {
        (void)Engine::InstallUiServices(runtime);
        Engine::SceneObject& canvasObject = mods->Object().CreateChild("Canvas");
        canvasObject.AddComponent<Engine::Canvas>();
        canvasObject.AddComponent<Engine::RectTransform>();
        Engine::SceneObject& view = canvasObject.CreateChild("List");
        auto& viewRect = view.AddComponent<Engine::RectTransform>();
        viewRect.SetAnchorMin({0, 0});
        viewRect.SetAnchorMax({0, 0});
        viewRect.SetPivot({0, 0});
        viewRect.SetAnchoredPosition({0, 400});
        viewRect.SetSizeDelta({1080, 1000});
        scroll = &view.AddComponent<Engine::ScrollRect>();
        scroll->SetHorizontal(false);
        // Without inertia a scroll does not glide on, so the offset after a wheel turn is exact.
        scroll->SetInertia(false);
        Engine::SceneObject& contentObject = view.CreateChild("Content");
        content = &contentObject.AddComponent<Engine::RectTransform>();
        // Anchored and pivoted at its top edge, the content grows downwards, so a longer list
        // leaves the rows at the top where they are.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
        list = &contentObject.AddComponent<ModListController>();
        list->scrollRect = scroll;
        list->content = content;
        // The controller gets a pointer to the fixture's catalogue. Assigning to mods200 later
        // therefore changes what the list reads, without setting it again.
        list->modDescriptions = &mods200;
        list->rowHeight = Row;
        list->topPadding = Padding;
        for (int i = 0; i < Pool; ++i) {
            Engine::SceneObject& itemObject =
                contentObject.CreateChild("FreeItem" + std::to_string(i));
            // Pool items start inactive; CheckedRows requires the live ones to be active.
            itemObject.SetActive(false);
            auto& rect = itemObject.AddComponent<Engine::RectTransform>();
            rect.SetAnchorMin({0, 1});
            rect.SetAnchorMax({1, 1});
            rect.SetPivot({0.5f, 1});
            rect.SetAnchoredPosition({0, -Padding});
            rect.SetSizeDelta({0, Row});
            auto& item = itemObject.AddComponent<ModSelectScrollViewItem>();
            item.descriptionButton = &itemObject.AddComponent<Engine::Button>();
            itemObject.AddComponent<Engine::RichText>();
            item.titleText = &itemObject.AddComponent<Engine::LocalizedText>();
            list->items.push_back(&item);
        }
    }

    // The frame after showing the screen lets the list give items to its first rows before a test
    // looks at them.
    void Open() {
        StartScene();
        windows->ShowModsScreen();
        Frames(1);
    }
    void Wheel(float notches) {
        scroll->ScrollByNotches({0, notches});
        Frames(1);
    }

    // Every live item: it shows the mod of its row, stands over that row, and is the only
    // one for it. Returns the rows, top first.
    std::vector<int> CheckedRows() {
        std::set<int> rows;
        const float contentTop = content->CanvasRect().YMax();
        for (ModSelectScrollViewItem* item : list->LiveItems()) {
            // RowOf gives -1 for a mod that is not shown, so this catches an item left over from
            // an earlier list.
            const int row = list->RowOf(item->ModId());
            EXPECT_GE(row, 0) << item->ModId();
            EXPECT_TRUE(rows.insert(row).second) << "two items for row " << row;
            EXPECT_TRUE(item->Object().ActiveInHierarchy());
            EXPECT_EQ(item->Object().Name(), "Item" + std::to_string(item->ModId()));
            const float top = item->GetComponent<Engine::RectTransform>()->CanvasRect().YMax();
            EXPECT_FLOAT_EQ(contentTop - top, Padding + Row * static_cast<float>(row));
        }
        // The set is sorted, so the rows come back in ascending order whatever the order of the
        // live items.
        return {rows.begin(), rows.end()};
    }
    // Both ends are included: Range(0, 12) has 13 rows.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) {
            out.push_back(i);
        }
        return out;
    }

    Mods::ModDescriptionsSO mods200;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    ModListController* list = nullptr;
};

TEST_F(ModListTest, ItemsStandOnlyForTheRowsInViewAndTheMargin) {
    Open();
    EXPECT_EQ(list->ShownCount(), 200u);
    // 200 rows make 20 + 200 * 100 = 20020: the full height counts, not just the rows that have
    // items.
    EXPECT_FLOAT_EQ(content->Size().y, Padding + 200 * Row);
    // Rows 0 to 9 show (the tenth only in part); three more below.
    EXPECT_EQ(CheckedRows(), Range(0, 12));
    EXPECT_EQ(list->ItemFor(4)->GetComponent<Engine::LocalizedText>()->Key(), "title_4");
}

TEST_F(ModListTest, ScrollingGivesTheSameItemsToTheRowsThatComeIntoView) {
    Open();
    std::set<ModSelectScrollViewItem*> pool(list->items.begin(), list->items.end());
    // The steps build on each other, as the offset carries over. At offset 2000 the view covers
    // (2000 - 20) / 100 = 19.8 to 29.8, so rows 19 to 29, and three more on both sides give 16 to
    // 32. The huge turns stop at the ends: the largest offset is 20020 - 1000 = 19020, whose first
    // row is 190, so the margin starts at 187 and nothing follows 199.
    const struct {
        float notches;  // of scroll sensitivity 40: 2.5 notches are one row
        std::vector<int> rows;
    } steps[] = {
        {50, Range(16, 32)},        // 2000 down: rows 19.8 to 29.8 in view
        {-25, Range(6, 22)},        // 1000 back up
        {100000, Range(187, 199)},  // the end
        {-100000, Range(0, 12)},    // the start
    };
    for (const auto& step : steps) {
        Wheel(step.notches);
        EXPECT_EQ(CheckedRows(), step.rows) << step.notches;
        for (ModSelectScrollViewItem* item : list->LiveItems()) {
            EXPECT_TRUE(pool.contains(item));
        }
    }
}

TEST_F(ModListTest, AskingForAModOutOfViewMakesItsItemThere) {
    Open();
    ModSelectScrollViewItem* far = list->ItemFor(150);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->ModId(), 150);
    // Asking again must return the same item, not take a second one from the pool for the same
    // row.
    EXPECT_EQ(list->ItemFor(150), far);
    EXPECT_EQ(list->ItemFor(3), list->ItemFor(3));
    std::vector<int> expected = Range(0, 12);
    expected.push_back(150);
    // No frame has run since the lookup, so the item for row 150 must already stand in its place,
    // next to the untouched rows in view.
    EXPECT_EQ(CheckedRows(), expected);
    EXPECT_THROW((void)list->ItemFor(200), std::out_of_range);
}

// Looking mods up (the console's `ModSelectScrollViewItem[i]`) between scrolls, more of them
// than the pool holds, and in the frame of a scroll before the list has followed it, never
// leaves a row in view without its item nor an item over another row.
TEST_F(ModListTest, LookupsBetweenScrollsLeaveEveryRowInViewWithItsOwnItem) {
    const struct {
        std::vector<int> lookups;  // before the wheel turns
        float notches;
        bool lookupsInTheScrollsFrame;  // looked up after the turn, before the frame runs
    } steps[] = {
        {{150, 151, 152}, 5, false},
        {Range(40, 80), 10, false},  // twice the pool
        {{0, 1, 199}, 2.5f, true},
        {Range(30, 45), -7.5f, true},  // rows coming into view, asked for first
        {{3}, 100000, false},
        {{0, 198, 1}, -100000, true},
    };
    Open();
    for (const auto& step : steps) {
        if (!step.lookupsInTheScrollsFrame) {
            for (const int id : step.lookups) {
                // Checked right after each lookup, because with 41 lookups and 20 items an item
                // returned earlier may already serve another mod.
                ASSERT_EQ(list->ItemFor(id)->ModId(), id);
            }
        }
        scroll->ScrollByNotches({0, step.notches});
        // The offset has changed here but no frame has run, so the lookups meet a list that still
        // has items for the old position.
        if (step.lookupsInTheScrollsFrame) {
            for (const int id : step.lookups) {
                ASSERT_EQ(list->ItemFor(id)->ModId(), id);
            }
        }
        Frames(1);
        const std::vector<int> rows = CheckedRows();
        const Engine::Rect view = scroll->Viewport()->CanvasRect();
        // How far the content's top has moved above the view's top. After the first step, 5
        // notches of 40, it is 200, so the rows in view are (200 - 20) / 100 = 1.8, cut to 1, up
        // to (1200 - 20) / 100 = 11.8, cut to 11.
        const float offset = content->CanvasRect().YMax() - view.YMax();
        const int first = static_cast<int>((offset - Padding) / Row);
        // At the very end the sum gives (19020 + 1000 - 20) / 100 = 200, one past the last row,
        // hence the limit of 199.
        const int last = std::min(199, static_cast<int>((offset + view.height - Padding) / Row));
        for (int row = std::max(first, 0); row <= last; ++row) {
            EXPECT_TRUE(std::find(rows.begin(), rows.end(), row) != rows.end())
                << "row " << row << " in view has no item after " << step.notches;
        }
    }
}

TEST_F(ModListTest, AnItemMadeOnRequestOpensItsModInTheFrameItWasMade) {
    // Mods 2 to 199 fill rows 0 to 197, so mod 1 lands in row 198.
    std::vector<int> ids = Range(2, 199);
    ids.push_back(1);  // far below the view
    Open();
    list->SetShownMods(ids);
    runtime.GetRandom().Queue({1.0f});
    Click(list->ItemFor(1)->descriptionButton);
    // No frame runs between the lookup and this check: the new item must react to the click at
    // once.
    EXPECT_TRUE(Shown(*descriptions[1]));
}

TEST_F(ModListTest, AClickBehindAnAdOpensTheModClickedEvenIfTheItemMovedOn) {
    Open();
    ModSelectScrollViewItem* item = list->ItemFor(1);
    runtime.GetRandom().Queue({0.0f});
    Click(item->descriptionButton);  // the ads manager answers at once; the step is queued
    list->SetShownMods(Range(2, 199));
    // Makes sure the item really has left mod 1; otherwise the test would pass without proving
    // that the click kept its own mod.
    ASSERT_NE(item->ModId(), 1);
    Frames(1);
    EXPECT_TRUE(Shown(*descriptions[1]));
}

TEST_F(ModListTest, ShownModsChooseTheRowsAndTheirOrder) {
    Open();
    list->SetShownMods({42, 7, 199});
    Frames(1);
    EXPECT_EQ(list->ShownCount(), 3u);
    EXPECT_EQ(list->RowOf(7), 1);
    EXPECT_EQ(list->RowOf(0), -1);
    // A mod that exists but is not shown gives null, whereas an id outside the catalogue throws.
    EXPECT_EQ(list->ItemFor(0), nullptr);
    EXPECT_EQ(CheckedRows(), Range(0, 2));
    EXPECT_EQ(list->ItemFor(199)->Object().Name(), "Item199");
    EXPECT_FLOAT_EQ(content->Size().y, Padding + 3 * Row);
    // An unknown id or a repeated one is refused, and the check on ShownMods below shows that the
    // former list survives both failures.
    EXPECT_THROW(list->SetShownMods({1, 200}), std::out_of_range);
    EXPECT_THROW(list->SetShownMods({1, 1}), std::invalid_argument);
    EXPECT_EQ(list->ShownMods(), (std::vector<int>{42, 7, 199}));
    list->ShowAllMods();
    Frames(1);
    EXPECT_EQ(list->ShownCount(), 200u);
    EXPECT_EQ(CheckedRows(), Range(0, 12));
}

TEST_F(ModListTest, ACatalogueThatGrowsAtTheEndLeavesWhatIsOnScreen) {
    Open();
    Wheel(10);  // rows 4 to 14 in view
    const std::vector<ModSelectScrollViewItem*> before = list->LiveItems();
    const float offset = content->AnchoredPosition().y;
    // Replaces the catalogue in place; the list takes up the new length in the next frame.
    mods200 = Catalogue(260);
    Frames(1);
    EXPECT_EQ(list->ShownCount(), 260u);
    EXPECT_EQ(list->RowOf(259), 259);
    // Compares pointers in order, so the same items must stay in use, not equal ones made anew.
    EXPECT_EQ(list->LiveItems(), before);
    EXPECT_EQ(content->AnchoredPosition().y, offset);
    EXPECT_FLOAT_EQ(content->Size().y, Padding + 260 * Row);
    // A chosen list stays as chosen.
    list->SetShownMods({5, 6});
    mods200 = Catalogue(300);
    Frames(1);
    EXPECT_EQ(list->ShownCount(), 2u);
}

}  // namespace
}  // namespace Larkspur::UI::Items
