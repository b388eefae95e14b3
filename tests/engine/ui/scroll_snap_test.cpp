/*
 * Drives a strip of snapping pages by calls, drags and wheel turns, one simulated frame at a time.
 * The fixture records each notification as a pair of new page and old page, and Begin has to run
 * before a test moves anything. While the strip is active, a request starts a slide that later
 * frames carry out, and the notification comes when the slide ends, so tests wait for IsMoving to
 * turn false before they read the record. Resting on page n puts the content at x = -600 * n.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/reflect.h"
#include "engine/ui/scroll_snap.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

// A strip of three pages, 600 canvas units wide, with the page-centred notifications recorded.
class UiScrollSnapTest : public Testing::UiFixture {
protected:
    UiScrollSnapTest() {
        SceneObject& strip = AddBox(canvasObject, "Strip", {0, 0, 600, 400});
        SceneObject& content = strip.CreateChild("Content");
        contentRect = &content.AddComponent<RectTransform>();
        for (int i = 0; i < 3; ++i) {
            // The size given here does not last: set-up stretches each page to the viewport's 600
            // by 400.
            AddBox(content, "Page" + std::to_string(i), {0, 0, 10, 10});
        }
        snap = &strip.AddComponent<ScrollSnap>();
        snap->SetContent(contentRect);
        // Listening starts before the scene does, so a notification sent during set-up would be
        // recorded too.
        snap->OnPanelCentered().AddListener(
            [this](int now, int old) { centred.emplace_back(now, old); });
    }
    void Begin() {
        runtime.StartScene();
        Frames(1);
    }
    // Frames until the strip rests, at most `limit`; returns how many ran.
    int FramesUntilSettled(int limit = 60) {
        // The limit keeps a strip that never rests from hanging the test; the callers that expect
        // at most 30 frames then fail.
        int n = 0;
        while (snap->IsMoving() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    float ContentX() const { return contentRect->AnchoredPosition().x; }

    RectTransform* contentRect = nullptr;
    ScrollSnap* snap = nullptr;
    std::vector<std::pair<int, int>> centred;
};

using Centred = std::vector<std::pair<int, int>>;

TEST_F(UiScrollSnapTest, SetUpRestsOnTheStartingPageWithoutNotifying) {
    Begin();
    EXPECT_EQ(snap->CenteredPanel(), 0);
    EXPECT_EQ(snap->PanelCount(), 3);
    EXPECT_FALSE(snap->IsMoving());
    EXPECT_EQ(ContentX(), 0);
    // Pages side by side, each the viewport's size.
    EXPECT_EQ(snap->Panels()[2]->CanvasRect(), (Rect{1200, 0, 600, 400}));
    // Idle frames give a late notification the chance to show up.
    Frames(30);
    EXPECT_TRUE(centred.empty());
}

TEST_F(UiScrollSnapTest, GoingToAPageSettlesOnGameTimeAndNotifiesOnce) {
    Begin();
    snap->GoToPanel(2);
    float previous = ContentX();
    int frames = 0;
    while (snap->IsMoving()) {
        // Checked before the frame runs, because the last frame both ends the movement and
        // notifies; the loop has then ended before this line could see it.
        ASSERT_TRUE(centred.empty()) << "notified before settling, frame " << frames;
        Frames(1);
        ++frames;
        EXPECT_LE(ContentX(), previous);  // moves one way only, no overshoot
        previous = ContentX();
        // The loop has no bound of its own, so this stops it when the slide does not end.
        ASSERT_LE(frames, 30);
    }
    // At 60 frames a second, 0.25 s is 15 frames.
    EXPECT_EQ(frames, 15);  // 0.25 s of game time
    EXPECT_EQ(ContentX(), -1200);
    EXPECT_EQ(centred, (Centred{{2, 0}}));
    Frames(30);
    EXPECT_EQ(centred.size(), 1u);
    EXPECT_EQ(snap->CenteredPanel(), 2);
}

TEST_F(UiScrollSnapTest, AskingForThePageItRestsOnDoesNothing) {
    Begin();
    snap->GoToPanel(0);
    EXPECT_FALSE(snap->IsMoving());
    Frames(30);
    EXPECT_TRUE(centred.empty());
}

TEST_F(UiScrollSnapTest, AMoveThatEndsWhereItStartedNotifiesNothing) {
    Begin();
    snap->GoToPanel(1);
    // Five of the slide's 15 frames leave the strip between the pages. Turning back ends on page
    // 0, the page it last rested on, so there is no change to report.
    Frames(5);
    snap->GoToPanel(0);
    EXPECT_LE(FramesUntilSettled(), 30);
    EXPECT_EQ(ContentX(), 0);
    EXPECT_TRUE(centred.empty());
}

TEST_F(UiScrollSnapTest, RetargetingWhileMovingNotifiesOnlyForTheFinalPage) {
    Begin();
    snap->GoToPanel(1);
    Frames(5);
    snap->GoToPanel(2);
    EXPECT_LE(FramesUntilSettled(), 30);
    // Page 1 was only a target on the way, so the old page in the pair is 0, the last one the
    // strip rested on.
    EXPECT_EQ(centred, (Centred{{2, 0}}));
    snap->GoToPanel(1);
    FramesUntilSettled();
    EXPECT_EQ(centred, (Centred{{2, 0}, {1, 2}}));
}

TEST_F(UiScrollSnapTest, ASwipeTurnsOnePageAndASmallDragSnapsBack) {
    Begin();
    // Dragging left pulls the next page in. A tenth of the 600-wide page is 60, so 80 turns the
    // page and the 30 of the next drag does not.
    DragAcross({400, 200}, {320, 200}, 4);  // 80 units, beyond a tenth of the page
    EXPECT_LE(FramesUntilSettled(), 30);
    EXPECT_EQ(centred, (Centred{{1, 0}}));
    EXPECT_EQ(ContentX(), -600);

    DragAcross({300, 200}, {330, 200}, 3);  // 30 units back: not enough
    EXPECT_LE(FramesUntilSettled(), 30);
    EXPECT_EQ(ContentX(), -600);
    EXPECT_EQ(centred.size(), 1u);

    DragAcross({100, 200}, {500, 200}, 4);  // most of a page back
    FramesUntilSettled();
    EXPECT_EQ(centred, (Centred{{1, 0}, {0, 1}}));
}

TEST_F(UiScrollSnapTest, DraggingFollowsThePointerWithinTheStrip) {
    Begin();
    PointerDown({500, 200});
    Frames(1);
    PointerMove({300, 200});
    Frames(1);
    // The content moves by the pointer's own distance, 300 - 500 = -200.
    EXPECT_EQ(ContentX(), -200);
    // Following the pointer would put the content at 590 - 500 = 90, which would open a gap before
    // page 0.
    PointerMove({590, 200});  // past the first page: held at the strip's start
    Frames(1);
    EXPECT_EQ(ContentX(), 0);
    PointerUp({590, 200});
    Frames(1);
    EXPECT_TRUE(centred.empty());
}

TEST_F(UiScrollSnapTest, PagesKeepTheirSetUpOrderWhenTheChildOrderChanges) {
    Begin();
    RectTransform* first = snap->Panels()[0];
    first->Object().SetAsLastSibling();  // drawn on top, still page 0
    // Proves that the child order really changed, since otherwise the page checks below would show
    // nothing.
    EXPECT_EQ(&contentRect->Object().Child(2), &first->Object());
    snap->GoToPanel(1);
    FramesUntilSettled();
    EXPECT_EQ(centred, (Centred{{1, 0}}));
    EXPECT_EQ(snap->Panels()[0], first);
    EXPECT_EQ(first->CanvasRect().x, -600);  // page 0 sits left of the viewport
    EXPECT_EQ(snap->Panels()[1]->CanvasRect().x, 0);
}

TEST_F(UiScrollSnapTest, APageOutsideTheStripIsAnError) {
    Begin();
    // Valid pages are 0 to 2, so these are the nearest values outside at each end.
    EXPECT_THROW(snap->GoToPanel(3), std::out_of_range);
    EXPECT_THROW(snap->GoToPanel(-1), std::out_of_range);
}

TEST_F(UiScrollSnapTest, WhileHiddenItJumpsAndSettlesAtOnce) {
    Begin();
    snap->Object().SetActive(false);
    // No frame runs between this call and the checks, so the jump and its notification must happen
    // inside GoToPanel itself.
    snap->GoToPanel(2);
    EXPECT_EQ(centred, (Centred{{2, 0}}));
    EXPECT_EQ(ContentX(), -1200);
}

TEST_F(UiScrollSnapTest, TheStartingPageIsSettledAtSetUp) {
    SceneObject& other = AddBox(canvasObject, "Other", {0, 0, 600, 400});
    SceneObject& content = other.CreateChild("Content");
    auto& rect = content.AddComponent<RectTransform>();
    AddBox(content, "A", {0, 0, 1, 1});
    AddBox(content, "B", {0, 0, 1, 1});
    // Sets the starting page through reflection: the override changes the int field of that name
    // and leaves other int fields alone. The using line keeps the base's remaining overloads
    // visible, which the override's name would otherwise hide.
    struct StartAt : NullReflector {
        using NullReflector::Field;
        void Field(std::string_view name, int& value) override {
            if (name == "startingPanel")
                value = 1;
        }
    } startAtOne;
    auto& second = other.AddComponent<ScrollSnap>();
    second.SetContent(&rect);
    // Applied before the scene starts, so that set-up finds the value in place.
    second.Reflect(startAtOne);
    int notified = 0;
    second.OnPanelCentered().AddListener([&](int, int) { ++notified; });
    Begin();
    EXPECT_EQ(second.CenteredPanel(), 1);
    EXPECT_EQ(rect.AnchoredPosition().x, -600);
    // The strip already rests on page 1, so asking for it again stays silent as well.
    second.GoToPanel(1);
    Frames(30);
    EXPECT_EQ(notified, 0);
}

TEST_F(UiScrollSnapTest, WheelNotchesTurnPagesAndFractionsAddUpToWholeOnes) {
    Begin();
    const struct {
        Vector2 notches;
        int page;
    } steps[] = {
        {{1, 0}, 1},                       // sideways, to the right: the next page
        {{0, 1}, 2},                       // a wheel that only turns vertically: down
        {{1, 0}, 2},                       // at the end: nothing
        {{-0.4f, 0}, 2}, {{-0.4f, 0}, 2},  // parts of a notch from a touchpad
        {{-0.4f, 0}, 1}, {{0, -1}, 0},
    };
    // Steps build on each other, both in the page and in the fraction left over. Three turns of
    // -0.4 add up to -1.2, so only the third passes a whole notch and goes from page 2 to 1.
    for (const auto& step : steps) {
        Wheel({300, 200}, step.notches);
        Frames(1);
        // The next turn must find the strip at rest, because a moving strip ignores the wheel.
        FramesUntilSettled();
        EXPECT_EQ(snap->CenteredPanel(), step.page) << step.notches.x << "," << step.notches.y;
    }
}

TEST_F(UiScrollSnapTest, TheWheelIsIgnoredWhileTheStripMovesSoOneSwipeTurnsOnePage) {
    Begin();
    Wheel({300, 200}, {1, 0});
    Frames(1);
    // These turns add up to 2.5 notches, enough to reach the last page if they counted. They take
    // five frames and so fall within the 15-frame slide.
    for (int i = 0; i < 5; ++i) {
        Wheel({300, 200}, {0.5f, 0});
        Frames(1);
    }
    FramesUntilSettled();
    EXPECT_EQ(snap->CenteredPanel(), 1);
    EXPECT_EQ(centred, (Centred{{1, 0}}));
}

}  // namespace
}  // namespace Engine
