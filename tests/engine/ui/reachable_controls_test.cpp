/*
 * Checks which controls FindReachableUi reports as usable when other graphics lie over them. A
 * table of blockers varies the rectangle, the drawing order and whether the blocker takes the
 * pointer, and one test body builds the scene for each row. A second test repeats the question on
 * a list of 800 items with a popup above it. The search is called directly on the built scene,
 * without starting it or running a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/reachable_controls.h"
#include "engine/ui/rect_mask.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

constexpr Rect ScreenArea{0, 0, 1080, 1920};

class UiReachableControlsTest : public Testing::UiFixture {
protected:
    bool Reachable(const Selectable& control) {
        for (const auto& found : FindReachableUi(Root(), ScreenArea).stops) {
            // Controls are compared by address, so two with the same name are not mixed up.
            if (found.control == &control) {
                return true;
            }
        }
        return false;
    }
};

enum class Drawn { Before, After, InsideTheControl };

struct CoverCase {
    const char* what;
    // In canvas units, except for a blocker inside the control, whose rectangle is relative to the
    // control: {0, 0, 400, 200} then covers it completely.
    Rect blocker;
    Drawn drawn;
    bool raycastTarget;
    bool reachable;
};

class UiReachableCoverTest : public UiReachableControlsTest,
                             public ::testing::WithParamInterface<CoverCase> {};

TEST_P(UiReachableCoverTest, OnlyARaycastTargetDrawnAboveThatCoversTheWholeControlHidesIt) {
    const CoverCase& c = GetParam();
    // Later siblings are drawn above earlier ones, so a blocker meant to lie beneath has to be
    // created before the control. It is found again by its path below.
    if (c.drawn == Drawn::Before) {
        AddBox(canvasObject, "Blocker", c.blocker);
    }
    Button& control = AddButton(canvasObject, "Control", {100, 300, 400, 200});
    SceneObject& blocker = c.drawn == Drawn::After ? AddBox(canvasObject, "Blocker", c.blocker)
                           : c.drawn == Drawn::InsideTheControl
                               ? AddBox(control.Object(), "Blocker", c.blocker)
                               : *Root().Find("Canvas/Blocker");
    blocker.GetComponent<Image>()->SetRaycastTarget(c.raycastTarget);
    EXPECT_EQ(Reachable(control), c.reachable) << c.what;
}

// The control spans x 100..500. A blocker over 100.4..499.6 misses each side by 0.4, under half a
// pixel, and still hides it; one that starts at 101 leaves a strip one pixel wide, and the control
// stays reachable.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiReachableCoverTest,
    ::testing::Values(
        CoverCase{"a backdrop drawn above", {0, 0, 1080, 1920}, Drawn::After, true, false},
        CoverCase{"a backdrop drawn beneath", {0, 0, 1080, 1920}, Drawn::Before, true, true},
        CoverCase{
            "a backdrop that takes no pointer", {0, 0, 1080, 1920}, Drawn::After, false, true},
        CoverCase{"a backdrop beyond every edge of the screen",
                  {-500, -500, 2080, 2920},
                  Drawn::After,
                  true,
                  false},
        CoverCase{
            "exactly the control's rectangle", {100, 300, 400, 200}, Drawn::After, true, false},
        CoverCase{"short of it by less than half a pixel",
                  {100.4f, 300.4f, 399.2f, 199.2f},
                  Drawn::After,
                  true,
                  false},
        CoverCase{"short of it by a pixel", {101, 300, 399, 200}, Drawn::After, true, true},
        CoverCase{"the control's size elsewhere", {500, 900, 400, 200}, Drawn::After, true, true},
        CoverCase{
            "a part of the control itself", {0, 0, 400, 200}, Drawn::InsideTheControl, true, true}),
    [](const ::testing::TestParamInfo<CoverCase>& param) {
        // Test names may not contain spaces or punctuation, so the index is used and the
        // description goes into the failure message.
        return "Case" + std::to_string(param.index);
    });

// A long list under a popup: every item, on screen or scrolled away, is out of reach while the
// popup's backdrop is up, and back in reach once it is gone.
TEST_F(UiReachableControlsTest, APopupBackdropHidesEveryItemOfALongList) {
    SceneObject& list = AddBox(canvasObject, "List", {0, 400, 1080, 1000});
    list.AddComponent<RectMask2D>();
    SceneObject& content = list.CreateChild("Content");
    // The content's top is at -199000 + 200000 = 1000, the top of the list. Its 800 rows of 250
    // fill it exactly, from Item0 at y 199750 down to Item799 at y 0.
    Place(content, {0, -199000, 1080, 200000});
    constexpr int Items = 800;
    for (int i = 0; i < Items; ++i) {
        Button& item =
            AddButton(content, "Item" + std::to_string(i), {40, 199750 - 250.0f * i, 1000, 200});
        AddBox(item.Object(), "Picture", {20, 20, 160, 160});
    }
    SceneObject& popup = AddBox(canvasObject, "Popup", {0, 0, 1080, 1920});
    AddButton(popup, "Close", {800, 1700, 200, 200});

    const ReachableUi covered = FindReachableUi(Root(), ScreenArea);
    // Stopping here on a wrong count keeps front() from being called on an empty list.
    ASSERT_EQ(covered.stops.size(), 1u);
    EXPECT_EQ(covered.stops.front().control->Object().Name(), "Close");

    popup.SetActive(false);
    const ReachableUi open = FindReachableUi(Root(), ScreenArea);
    // The view has room for four rows of 250, yet the full 800 are expected: being scrolled out of
    // the mask does not make an item unreachable.
    ASSERT_EQ(open.stops.size(), static_cast<std::size_t>(Items));
    EXPECT_EQ(open.stops.front().control->Object().Name(), "Item0");
    EXPECT_EQ(open.stops.back().control->Object().Name(), "Item799");
}

}  // namespace
}  // namespace Engine
