/*
 * Checks how rectangles are worked out from anchors, pivot, position and size, and how canvas
 * units become screen pixels. Most tests hang a child under one parent placed at (100, 200) with
 * size 400 by 600, set its fields and compare the result with numbers worked out by hand.
 * CanvasRect gives canvas units, while WorldRect and the corners give pixels, so the two differ
 * once the screen is not the reference size of 1080 by 1920. The last test covers the screen's
 * safe area by itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/box_collider_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

class UiRectTransformTest : public Testing::UiFixture {
protected:
    // Place returns the new rectangle, which the reference member binds to; the base class is
    // built first, so canvasObject already exists here.
    UiRectTransformTest()
        : parent(Testing::UiFixture::Place(canvasObject.CreateChild("Parent"),
                                           {100, 200, 400, 600})) {}
    RectTransform& parent;
};

struct PlacementCase {
    const char* name;
    // The size is the span between the anchors plus sizeDelta, and the pivot sits at its own
    // fraction of that span, moved by anchoredPosition. For "stretch inset" the width is 400 - 20
    // = 380 and the pivot is at x 300, so the left edge is 300 - 190 = 110.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in canvas units
};

TEST_F(UiRectTransformTest, AnchorsPivotPositionAndSizeResolveAgainstTheParent) {
    // Parent: x 100..500, y 200..800.
    const PlacementCase cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 475, 100, 50}},
        {"point moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {260, 455, 100, 50}},
        {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {80, 40}, {100, 760, 80, 40}},
        {"stretch fills", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 600}},
        {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 560}},
        {"stretch across the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 100},
         {100, 690, 400, 100}},
        {"bottom half", {0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new child, so fields set for one cannot leak into the next.
        auto& rect = parent.Object().CreateChild(c.name).AddComponent<RectTransform>();
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rect.CanvasRect(), c.expected);
        EXPECT_EQ(rect.ParentRectTransform(), &parent);
    }
}

TEST_F(UiRectTransformTest, WorldCornersAreScreenPixelsInCornerOrder) {
    GetScreen().SetSize(540, 960);  // half the reference: one canvas unit is half a pixel
    const auto corners = parent.GetWorldCorners();
    // The order is lower-left, upper-left, upper-right, lower-right. At half scale the top edge is
    // (200 + 600) / 2 = 400.
    EXPECT_EQ(corners[0], (Vector3{50, 100, 0}));
    EXPECT_EQ(corners[1], (Vector3{50, 400, 0}));
    EXPECT_EQ(corners[2], (Vector3{250, 400, 0}));
    EXPECT_EQ(corners[3], (Vector3{250, 100, 0}));
    // The size stays in canvas units and does not shrink with the screen.
    EXPECT_EQ(parent.Size(), (Vector2{400, 600}));
}

TEST_F(UiRectTransformTest, CanvasScaleBlendsWidthAndHeightByTheMatch) {
    struct Case {
        int width, height;
        float match, scale;
    } const cases[] = {
        {1080, 1920, 0.5f, 1}, {540, 960, 0.5f, 0.5f},          {1080, 3840, 0, 1},
        {1080, 3840, 1, 2},    {1080, 3840, 0.5f, 1.41421356f},
    };
    // At 1080 by 3840 the width ratio is 1 and the height ratio 2. A match of 0 takes the first
    // and 1 the second, while 0.5 gives the square root of 2 and not 1.5, so the blend is
    // geometric.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        GetScreen().SetSize(c.width, c.height);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5);
        EXPECT_NEAR(canvasRect.CanvasRect().width * c.scale, static_cast<float>(c.width), 1e-2);
    }
}

TEST_F(UiRectTransformTest, SetSizeWithCurrentAnchorsKeepsAnchorsAndPivot) {
    auto& rect = parent.Object().CreateChild("Bar").AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0.5f, 1});
    rect.SetPivot({0, 1});
    // The anchors span 200 by 600 units, so the size delta has to make up the difference: 300 -
    // 200 = 100 across and 100 - 600 = -500 down. The pivot stays at (100, 800), which puts the
    // lower edge at 700.
    rect.SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    rect.SetSizeWithCurrentAnchors(Axis::Vertical, 100);
    EXPECT_EQ(rect.AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect.AnchorMax(), (Vector2{0.5f, 1}));
    EXPECT_EQ(rect.CanvasRect(), (Rect{100, 700, 300, 100}));  // top-left corner stays put
}

TEST_F(UiRectTransformTest, OffsetsMoveOnlyTheirCorner) {
    auto& rect = parent.Object().CreateChild("Panel").AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetOffsetMin({10, 20});
    // The upper-right corner moves from (500, 800) to (470, 760). The lower-left one must stay at
    // (110, 220), where the previous call put it, which leaves 360 by 540.
    rect.SetOffsetMax({-30, -40});
    EXPECT_EQ(rect.CanvasRect(), (Rect{110, 220, 360, 540}));
    EXPECT_EQ(rect.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rect.OffsetMax(), (Vector2{-30, -40}));
}

TEST_F(UiRectTransformTest, CachedLayoutFollowsParentAndScreenChanges) {
    auto& child = parent.Object().CreateChild("Child").AddComponent<RectTransform>();
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({0, 0});
    runtime.StartScene();
    // This read has the layout computed before the changes, so a value kept from it would show up
    // as a wrong result in the checks below.
    EXPECT_EQ(child.CanvasRect(), (Rect{100, 200, 400, 600}));
    parent.SetAnchoredPosition({0, 0});
    EXPECT_EQ(child.CanvasRect(), (Rect{0, 0, 400, 600}));
    GetScreen().SetSize(540, 960);
    EXPECT_EQ(child.WorldRect(), (Rect{0, 0, 200, 300}));
}

TEST_F(UiRectTransformTest, TheCanvasRectangleCoversTheScreenWhateverItsFields) {
    // A size delta on the canvas's own rectangle has no effect, because that rectangle follows the
    // screen.
    canvasRect.SetSizeDelta({5, 5});
    GetScreen().SetSize(720, 1280);
    EXPECT_EQ(canvasRect.WorldRect(), (Rect{0, 0, 720, 1280}));
    EXPECT_EQ(canvasRect.ParentRectTransform(), nullptr);
}

TEST_F(UiRectTransformTest, BoxColliderIsCentredOnThePivotInPixels) {
    auto& collider = parent.Object().AddComponent<BoxCollider2D>();
    collider.SetSize({100, 40});
    collider.SetOffset({10, 0});
    // With the figures below, the centre is at (55, 100) and the size is 50 by 20, so the
    // lower-left corner is (30, 90).
    GetScreen().SetSize(540, 960);
    // Parent pivot (lower-left) at canvas (100, 200): pixels (50, 100); offset 10 units = 5 px.
    EXPECT_EQ(collider.WorldRect(), (Rect{30, 90, 50, 20}));
}

TEST(UiScreenTest, SafeAreaIsTheWholeScreenUntilSet) {
    Screen screen(100, 200);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 100, 200}));
    screen.SetSafeArea({0, 10, 100, 180});
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 10, 100, 180}));
    screen.ClearSafeArea();
    // Once cleared, the safe area follows the current size, so a resize afterwards must show in
    // it.
    screen.SetSize(300, 400);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 300, 400}));
}

}  // namespace
}  // namespace Engine
