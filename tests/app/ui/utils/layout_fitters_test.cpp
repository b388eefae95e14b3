/*
 * Checks three layout helpers: anchoring a rectangle to the screen's safe area, fitting a picture
 * into a box without changing its aspect, and testing two rectangles for overlap. The fitter
 * components are added to a small object tree before the scene starts, and the tests then read
 * back anchors or sizes. The safe-area test goes on to change the screen and runs a frame after
 * each change so that the fitter can follow. The size calculation is also tested alone without a
 * scene, and the overlap checks are called directly on boxes laid out on a canvas.
 */
#include <gtest/gtest.h>

#include "app/ui/utils/image_auto_fit.h"
#include "app/ui/utils/safe_zone_fitter.h"
#include "app/ui/utils/ui_overlaps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "tests/support/param_names.h"
#include "tests/support/runtime_fixture.h"

namespace Larkspur::Layout {
namespace {

using Engine::Vector2;

struct SafeAreaCase {
    int width;
    int height;
    Engine::Rect safeArea;  // width 0: none set
    // The expected anchors are fractions of the screen, not pixels: the near edge over the screen
    // size for the minimum, the far edge for the maximum. An area that starts at 10 and is 180
    // high on a screen of 200 gives 10 / 200 = 0.05 and 190 / 200 = 0.95.
    Vector2 anchorMin;
    Vector2 anchorMax;
};

class SafeZone : public Engine::Testing::RuntimeFixture,
                 public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeZone, AnchorsTheRectangleToTheSafeAreaWhenCreatedAndAgainWhenItChanges) {
    const SafeAreaCase c = GetParam();
    Engine::Screen screen(c.width, c.height);
    // A zero width is only the table's marker and is not passed on; the screen then has no safe
    // area, and anchors from (0, 0) to (1, 1) are expected.
    if (c.safeArea.width > 0) {
        screen.SetSafeArea(c.safeArea);
    }
    // The fitter is handed no screen when it is added below, so the screen is bound in the
    // services before the scene starts.
    runtime.Services().BindInstance<Engine::Screen>(screen);
    Engine::SceneObject& object = Root().CreateChild("Safe");
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // Offsets other than zero, and different from each other, reveal a fitter that resets or swaps
    // them while it moves the anchors.
    rect.SetOffsetMin({3, 4});
    object.AddComponent<SafeZoneFitter>();
    runtime.StartScene();
    EXPECT_EQ(rect.AnchorMin(), c.anchorMin);
    EXPECT_EQ(rect.AnchorMax(), c.anchorMax);
    EXPECT_EQ(rect.OffsetMin(), Vector2(3, 4));

    // A cut-out that comes later (a notch turned on) moves the rectangle out of its way, and
    // its going gives the whole screen back; the offsets stay the scene's.
    const auto w = static_cast<float>(c.width);
    const auto h = static_cast<float>(c.height);
    // Takes a tenth off both ends of the height: on 1920 the area runs from 192 to 1728, which
    // gives 0.1 and 0.9. It spans the full width, so the 200 by 400 case must also give up its
    // earlier side insets of 20.
    screen.SetSafeArea({0, h / 10, w, h * 0.8f});
    Frames(1);
    EXPECT_EQ(rect.AnchorMin(), Vector2(0, 0.1f));
    EXPECT_EQ(rect.AnchorMax(), Vector2(1, 0.9f));
    // Clearing leads to the whole screen in each case, not back to the area the case began with.
    screen.ClearSafeArea();
    Frames(1);
    EXPECT_EQ(rect.AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect.OffsetMin(), Vector2(3, 4));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeZone,
    ::testing::Values(SafeAreaCase{1080, 1920, {}, {0, 0}, {1, 1}},
                      SafeAreaCase{100, 200, {0, 10, 100, 180}, {0, 0.05f}, {1, 0.95f}},
                      SafeAreaCase{200, 400, {20, 0, 160, 400}, {0.1f, 0}, {0.9f, 1}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& testCase) {
        return "Screen" + Engine::Testing::ParamName(testCase.param.width) + "x" +
               Engine::Testing::ParamName(testCase.param.height) +
               (testCase.param.safeArea.width > 0 ? "_WithSafeArea" : "_NoSafeArea");
    });

struct FitCase {
    float pictureWidth;
    float pictureHeight;
    Vector2 fitted;
};

class AspectFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(AspectFit, TheLimitingSideTakesTheBoxAndTheOtherFollowsTheAspect) {
    const FitCase c = GetParam();
    // The last two arguments are the box, 456 wide and 266 high, that the picture has to fit.
    const Vector2 size = ImageAutoFit::FittedSize(c.pictureWidth, c.pictureHeight, 456, 266);
    EXPECT_FLOAT_EQ(size.x, c.fitted.x);
    EXPECT_FLOAT_EQ(size.y, c.fitted.y);
}

// A 512 by 256 picture has aspect 2: at the full width of 456 it is 228 high, which fits in 266.
// For 256 by 512 the full width would need a height of 912, so the height is the limit and the
// width becomes 266 / 2 = 133. The 100 by 100 picture shows that small pictures are enlarged as
// well.
INSTANTIATE_TEST_SUITE_P(Pictures, AspectFit,
                         ::testing::Values(FitCase{512, 256, {456, 228}},
                                           FitCase{256, 512, {133, 266}},
                                           FitCase{100, 100, {266, 266}},
                                           FitCase{456, 266, {456, 266}}),
                         [](const ::testing::TestParamInfo<FitCase>& testCase) {
                             return "Picture" +
                                    Engine::Testing::ParamName(testCase.param.pictureWidth) + "x" +
                                    Engine::Testing::ParamName(testCase.param.pictureHeight);
                         });

class ImageAutoFitTest : public Engine::Testing::RuntimeFixture {
protected:
    // The fitter sits on the picture and is not told about the frame, which it has to reach as the
    // parent. The sprite is a member because the image is handed its address.
    ImageAutoFitTest() : sprite("art/wide.png", 512, 256) {
        Engine::SceneObject& frame = Root().CreateChild("Frame");
        frameRect = &frame.AddComponent<Engine::RectTransform>();
        Engine::SceneObject& picture = frame.CreateChild("Picture");
        pictureRect = &picture.AddComponent<Engine::RectTransform>();
        picture.AddComponent<Engine::Image>().SetSprite(&sprite);
        fit = &picture.AddComponent<ImageAutoFit>();
    }

    Engine::Sprite sprite;
    Engine::RectTransform* frameRect = nullptr;
    Engine::RectTransform* pictureRect = nullptr;
    ImageAutoFit* fit = nullptr;
};

TEST_F(ImageAutoFitTest, FitsTheImageAndItsFrameWhenEnabled) {
    runtime.StartScene();
    EXPECT_EQ(pictureRect->SizeDelta(), (Vector2{456, 228}));
    EXPECT_EQ(frameRect->SizeDelta(), (Vector2{456, 228}));
}

TEST_F(ImageAutoFitTest, WithOnEnableOffOnlyAnExplicitCallFits) {
    // Must be set before the scene starts, because that is when the fit would run. The 100 by 100
    // expected next is the size of a rectangle that nothing has resized.
    fit->onEnable = false;
    runtime.StartScene();
    EXPECT_EQ(pictureRect->SizeDelta(), (Vector2{100, 100}));
    fit->SetAutoSize();
    EXPECT_EQ(pictureRect->SizeDelta(), (Vector2{456, 228}));
    EXPECT_EQ(frameRect->SizeDelta(), (Vector2{456, 228}));
}

TEST_F(ImageAutoFitTest, WithoutAPictureTheSizesStayAndAWarningNamesTheObject) {
    // The image component stays and only its sprite is taken away, so there is no aspect to fit.
    pictureRect->GetComponent<Engine::Image>()->SetSprite(nullptr);
    runtime.StartScene();
    EXPECT_EQ(pictureRect->SizeDelta(), (Vector2{100, 100}));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "/Frame/Picture"));
}

// Boxes are placed on a canvas of the reference size (scale 1), in pixels from its corner.
class OverlapTest : public Engine::Testing::RuntimeFixture {
protected:
    OverlapTest() {
        canvas = &Root().CreateChild("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
    }
    Engine::RectTransform& Box(const Engine::Rect& box) {
        auto& rect = canvas->CreateChild("Box").AddComponent<Engine::RectTransform>();
        // With both anchors and the pivot at the canvas corner, the anchored position is the box's
        // own corner and the size delta is its full size. Anchors set apart would add the canvas's
        // span to the size, and another pivot would shift the box.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({box.x, box.y});
        rect.SetSizeDelta({box.width, box.height});
        return rect;
    }
    Engine::SceneObject* canvas = nullptr;
};

struct OverlapCase {
    Engine::Rect first;
    Engine::Rect second;
    bool overlaps;
    // True when the first box lies inside the second without touching its border; the order of the
    // two matters.
    bool overlapsFully;
};

class Overlaps : public OverlapTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlaps, AreStrictSoThatTouchingOrSharedBordersDoNotCount) {
    const OverlapCase c = GetParam();
    Engine::RectTransform& first = Box(c.first);
    Engine::RectTransform& second = Box(c.second);
    EXPECT_EQ(UI::Utils::UIOverlaps::Overlaps(first, second), c.overlaps);
    EXPECT_EQ(UI::Utils::UIOverlaps::OverlapsFully(first, second), c.overlapsFully);
}

// In the first pair the boxes span 0 to 10 and 5 to 15 on both axes and share 5 to 10. In the edge
// pair one ends at 10 where the other begins, so nothing is shared. In the right border pair 2 + 8
// = 10 meets the outer border, which rules out full overlap but not overlap.
INSTANTIATE_TEST_SUITE_P(
    Boxes, Overlaps,
    ::testing::Values(OverlapCase{{0, 0, 10, 10}, {5, 5, 10, 10}, true, false},
                      OverlapCase{{0, 0, 10, 10}, {10, 0, 10, 10}, false, false},  // an edge
                      OverlapCase{{0, 0, 10, 10}, {20, 20, 5, 5}, false, false},
                      OverlapCase{{2, 2, 5, 5}, {0, 0, 10, 10}, true, true},
                      OverlapCase{{0, 0, 10, 10}, {0, 0, 10, 10}, true, false},  // itself
                      OverlapCase{{0, 2, 5, 5}, {0, 0, 10, 10}, true, false},    // left border
                      OverlapCase{{2, 2, 8, 5}, {0, 0, 10, 10}, true, false},    // right border
                      OverlapCase{{0, 0, 10, 10}, {2, 2, 5, 5}, true, false}),   // the bigger
    [](const ::testing::TestParamInfo<OverlapCase>& testCase) {
        // Both boxes go into the name, since the 10 by 10 box at the corner recurs on either side
        // and one box alone would give duplicate test names.
        const auto box = [](const Engine::Rect& r) {
            return "At" + Engine::Testing::ParamName(r.x) + "_" + Engine::Testing::ParamName(r.y) +
                   "Size" + Engine::Testing::ParamName(r.width) + "x" +
                   Engine::Testing::ParamName(r.height);
        };
        return box(testCase.param.first) + "_With" + box(testCase.param.second);
    });

}  // namespace
}  // namespace Larkspur::Layout
