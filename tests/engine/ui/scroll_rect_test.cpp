#include <gtest/gtest.h>

#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

// A 400x500 viewport showing a 1000x2000 content that hangs from its top-left corner.
class UiScrollRectTest : public Testing::UiFixture {
protected:
    UiScrollRectTest() {
        SceneObject& view = AddBox(canvasObject, "View", {100, 100, 400, 500});
        view.AddComponent<RectMask2D>();
        SceneObject& contentObject = view.CreateChild("Content");
        content = &contentObject.AddComponent<RectTransform>();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({1000, 2000});
        contentObject.AddComponent<Image>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->SetContent(content);
    }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(UiScrollRectTest, NormalizedPositionMapsToTheContentEdges) {
    runtime.StartScene();
    EXPECT_EQ(scroll->NormalizedPosition(), (Vector2{0, 1}));  // top-left shows
    const struct {
        Vector2 normalized;
        Vector2 anchored;
    } cases[] = {
        {{0, 1}, {0, 0}},        {{1, 1}, {-600, 0}},
        {{0, 0}, {0, 1500}},     {{0.5f, 0.5f}, {-300, 750}},
        {{2, -1}, {-600, 1500}},  // clamped to the edges
    };
    for (const auto& c : cases) {
        scroll->SetNormalizedPosition(c.normalized);
        EXPECT_EQ(content->AnchoredPosition(), c.anchored)
            << c.normalized.x << "," << c.normalized.y;
    }
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 1);
}

TEST_F(UiScrollRectTest, ContentThatFitsRestsAtTheTop) {
    content->SetSizeDelta({300, 200});
    runtime.StartScene();
    scroll->SetNormalizedPosition({1, 0});
    EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(scroll->NormalizedPosition(), (Vector2{0, 1}));
}

TEST_F(UiScrollRectTest, DragMovesTheContentAlongEnabledAxesWithinBounds) {
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    runtime.StartScene();
    DragAcross({300, 200}, {250, 500}, 3);
    EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 300}));
    DragAcross({300, 500}, {300, 150}, 2);  // back down past the top: held at the top
    EXPECT_EQ(content->AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(UiScrollRectTest, WheelStepsScrollAndStopAtTheEnd) {
    runtime.StartScene();
    Wheel({300, 300}, {0, 3});
    Frames(1);
    EXPECT_EQ(content->AnchoredPosition().y, 120);
    Wheel({300, 300}, {0, 100});
    Frames(1);
    EXPECT_EQ(content->AnchoredPosition().y, 1500);
    Wheel({700, 300}, {0, -3});  // outside the view: nothing
    Frames(1);
    EXPECT_EQ(content->AnchoredPosition().y, 1500);
}

TEST_F(UiScrollRectTest, InertiaCarriesOnAfterReleaseAndDies) {
    runtime.StartScene();
    DragAcross({300, 200}, {300, 400}, 2);  // 100 units a frame upwards
    // The release frame's update already carries the content on.
    const float released = content->AnchoredPosition().y;
    EXPECT_GT(released, 200);
    Frames(1);
    EXPECT_GT(content->AnchoredPosition().y, released);
    Frames(600);
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
    EXPECT_LE(content->AnchoredPosition().y, 1500);
}

TEST_F(UiScrollRectTest, AWheelThatOnlyTurnsVerticallyScrollsAHorizontalViewTowardItsRight) {
    scroll->SetVertical(false);
    runtime.StartScene();
    Wheel({300, 300}, {0, 2});  // down: toward the end
    Frames(1);
    EXPECT_EQ(content->AnchoredPosition(), (Vector2{-80, 0}));
    Wheel({300, 300}, {-0.5f, 0});  // a precise sideways wheel: part of a notch
    Frames(1);
    EXPECT_EQ(content->AnchoredPosition(), (Vector2{-60, 0}));
}

TEST_F(UiScrollRectTest, ScrollToShowMovesTheContentTheLeastThatShowsTheRectangle) {
    runtime.StartScene();
    // The view spans x 100..500 and y 100..600 on the screen; each case starts from the
    // content's middle.
    const Vector2 middle{-300, 750};
    const struct {
        Rect shown;
        Vector2 anchored;
    } cases[] = {
        {{150, 200, 100, 100}, middle},         // already inside: nothing moves
        {{150, -300, 100, 100}, {-300, 1150}},  // below: its bottom comes to the view's bottom
        {{150, 700, 100, 100}, {-300, 550}},    // above: its top comes to the view's top
        {{600, 300, 100, 100}, {-500, 750}},    // beyond the right edge
        {{50, 300, 100, 100}, {-250, 750}},     // beyond the left edge
        {{150, 0, 100, 900}, {-300, 450}},      // taller than the view: its top shows
    };
    for (const auto& c : cases) {
        content->SetAnchoredPosition(middle);
        scroll->ScrollToShow(c.shown);
        EXPECT_EQ(content->AnchoredPosition(), c.anchored) << c.shown.x << "," << c.shown.y;
    }
}

}  // namespace
}  // namespace Engine
