/*
 * Drives simulated pointer input through small scenes and checks which graphic a point hits and
 * when a button reports a click. A test builds its boxes and buttons with the fixture's helpers,
 * starts the scene, then alternates pointer events with Frames, because the events take effect
 * when a frame runs and not at the call. Listeners added through Count append a name to the shared
 * clicks list, which the test then compares with what it expects. Later tests cover clicks queued
 * by code and controls that are destroyed between press, click and release.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rich_text.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

class UiEventSystemTest : public Testing::UiFixture {
protected:
    // Counts the clicks of a button under a name.
    void Count(Button& button, const std::string& name) {
        // The listener copies name because it runs in a later frame, when the caller's string may
        // be gone.
        button.OnClick().AddListener([this, name] { clicks.push_back(name); });
    }
    std::string HitName(Vector2 p) {
        // A miss gives a null graphic, which becomes "none" so that a table row can expect it like
        // a name; no test object may therefore be called "none".
        Graphic* hit = RaycastTopmost(Root(), p);
        return hit != nullptr ? hit->Object().Name() : "none";
    }
    std::vector<std::string> clicks;
};

TEST_F(UiEventSystemTest, TheTopmostRaycastTargetUnderThePointIsHit) {
    SceneObject& back = AddBox(canvasObject, "Back", {0, 0, 500, 500});
    AddBox(back, "Child", {0, 0, 100, 100});
    AddBox(canvasObject, "LaterSibling", {50, 50, 100, 100});
    // This box and the next two cover Back completely and come later in the scene, so if one of
    // them were not skipped it would win at each point up to (500, 500).
    AddBox(canvasObject, "Inactive", {0, 0, 500, 500}).SetActive(false);
    AddBox(canvasObject, "NotATarget", {0, 0, 500, 500})
        .GetComponent<Image>()
        ->SetRaycastTarget(false);
    AddBox(canvasObject, "Disabled", {0, 0, 500, 500}).GetComponent<Image>()->SetEnabled(false);
    runtime.StartScene();

    const struct {
        Vector2 point;
        const char* expected;
    } cases[] = {
        {{10, 10}, "Child"},         // a child draws over its parent
        {{60, 60}, "LaterSibling"},  // a later sibling over an earlier one's whole subtree
        {{300, 300}, "Back"},        // inactive, non-target and disabled graphics are skipped
        {{500, 500}, "Back"},        // edges belong to the rectangle
        {{700, 700}, "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitName(c.point), c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(UiEventSystemTest, HigherCanvasSortingOrderIsOnTopAndMasksClipTheirSubtree) {
    SceneObject& overlay = Root().CreateChild("Overlay");
    overlay.AddComponent<Canvas>().SetSortingOrder(1);
    overlay.AddComponent<RectTransform>();
    AddBox(overlay, "Popup", {0, 0, 100, 100});
    SceneObject& viewport = AddBox(canvasObject, "Viewport", {0, 0, 300, 300});
    viewport.AddComponent<RectMask2D>();
    // The item spans 200..500 inside a viewport that ends at 300. So (250, 250) lies in both and
    // hits the item, while (400, 400) lies in the item alone and must hit nothing.
    AddBox(viewport, "Item", {200, 200, 300, 300});
    runtime.StartScene();

    // The overlay is also the later canvas, so scene order alone would give the same answer here.
    // Raising the first canvas to 2 below shows that the sorting order decides.
    EXPECT_EQ(HitName({50, 50}), "Popup");
    canvas.SetSortingOrder(2);  // now the first canvas in the scene sorts above the later one
    EXPECT_EQ(HitName({50, 50}), "Viewport");
    EXPECT_EQ(HitName({250, 250}), "Item");
    EXPECT_EQ(HitName({400, 400}), "none");  // the item goes on outside its viewport, clipped
}

// A spans x 0..100 and B 200..300, so x = 150 falls in the gap between them.
TEST_F(UiEventSystemTest, AClickNeedsPressAndReleaseOnTheSameControl) {
    Button& a = AddButton(canvasObject, "A", {0, 0, 100, 100});
    Button& b = AddButton(canvasObject, "B", {200, 0, 100, 100});
    Count(a, "A");
    Count(b, "B");
    runtime.StartScene();

    const struct {
        const char* name;
        Vector2 down, up;
        std::vector<std::string> expected;
    } cases[] = {
        {"same control", {50, 50}, {60, 40}, {"A"}},
        {"released on another control", {50, 50}, {250, 50}, {}},
        {"released on nothing", {50, 50}, {150, 50}, {}},
        {"pressed on nothing", {150, 50}, {50, 50}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one scene and its buttons, so a click left over from one row would be
        // counted in the next.
        clicks.clear();
        PointerDown(c.down);
        // Running a frame here has the press handled on its own, which shows that a press without
        // its release does not click.
        Frames(1);
        EXPECT_TRUE(clicks.empty());
        PointerUp(c.up);
        Frames(1);
        EXPECT_EQ(clicks, c.expected);
    }
}

TEST_F(UiEventSystemTest, ClickListenersRunInTheInputPhaseOfTheNextFrame) {
    Button& button = AddButton(canvasObject, "Button", {0, 0, 100, 100});
    std::vector<std::int64_t> frames;
    button.OnClick().AddListener([&] { frames.push_back(Frame()); });
    runtime.StartScene();
    PointerDown({10, 10});
    PointerUp({10, 10});
    // Press and release are both waiting at this point. The listener must not run inside
    // PointerUp; one frame then handles the pair, and the recorded number is 1.
    EXPECT_TRUE(frames.empty());
    Frames(1);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
}

TEST_F(UiEventSystemTest, APressOnALabelReachesTheButtonItBelongsTo) {
    Button& button = AddButton(canvasObject, "Button", {0, 0, 300, 100});
    SceneObject& label = canvasObject.Find("Button")->CreateChild("Label");
    Testing::UiFixture::Place(label, {10, 10, 200, 80});
    label.AddComponent<RichText>().SetText("Install");
    Count(button, "Button");
    runtime.StartScene();
    // The point lies inside the label, which spans x 10..210 and y 10..90 of the button and is
    // drawn over it, so the press has to pass from the label up to its parent.
    ClickAt({50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));
}

TEST_F(UiEventSystemTest, NotInteractableOrInactiveButtonsIgnoreClicks) {
    Button& button = AddButton(canvasObject, "Button", {0, 0, 100, 100});
    Count(button, "Button");
    runtime.StartScene();
    button.SetInteractable(false);
    ClickAt({50, 50});
    button.SetInteractable(true);
    button.Object().SetActive(false);
    ClickAt({50, 50});
    EXPECT_TRUE(clicks.empty());
    // The last click repeats the same point with both blocks lifted, which shows that the earlier
    // silence came from the button's state and not from a missed target.
    button.Object().SetActive(true);
    ClickAt({50, 50});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiEventSystemTest, PressedStateLastsFromPressToRelease) {
    Button& button = AddButton(canvasObject, "Button", {0, 0, 100, 100});
    runtime.StartScene();
    PointerDown({50, 50});
    Frames(1);
    EXPECT_TRUE(button.IsPressed());
    // The release lands far from the button and must still end its pressed state.
    PointerUp({500, 500});
    Frames(1);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(UiEventSystemTest, ConsoleClickRunsInTheNextFrame) {
    Button& button = AddButton(canvasObject, "Button", {0, 0, 100, 100});
    std::vector<std::int64_t> frames;
    button.OnClick().AddListener([&] { frames.push_back(Frame()); });
    runtime.StartScene();
    Frames(2);
    Events().Click(button);
    EXPECT_TRUE(frames.empty());
    // Frames 1 and 2 have run, so the queued click belongs to frame 3. Running frame 4 as well
    // shows that it is delivered once and not repeated.
    Frames(2);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{3}));
}

class Hook : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) {
            // The member is emptied before the callback is called, so the callback runs in one
            // Update and not again in the next frames.
            std::exchange(onUpdate, nullptr)();
        }
    }
};

TEST_F(UiEventSystemTest, ConsoleClickOnAControlDestroyedMeanwhileDoesNothing) {
    Button& button = AddButton(canvasObject, "Button", {0, 0, 100, 100});
    int clicked = 0;
    button.OnClick().AddListener([&] { ++clicked; });
    // The hook sits on its own object under the root, so destroying the button does not take it
    // along.
    Hook& hook = Root().CreateChild("Hook").AddComponent<Hook>();
    // Queued and destroyed in one frame: the button is gone before the click's frame.
    hook.onUpdate = [&] {
        Events().Click(button);
        button.Object().Destroy();
    };
    runtime.StartScene();
    Frames(3);
    EXPECT_EQ(clicked, 0);
    // Finding no button proves that the hook did run; without this, zero clicks could also mean
    // that nothing was ever queued.
    EXPECT_EQ(canvasObject.FindChild("Button"), nullptr);
}

TEST_F(UiEventSystemTest, AReleaseAfterTheControlWasDestroyedIsIgnored) {
    Button& button = AddButton(canvasObject, "Button", {0, 0, 100, 100});
    runtime.StartScene();
    PointerDown({50, 50});
    Frames(1);
    button.Object().Destroy();
    // This frame lets the destruction finish while the pointer is still down, so the release below
    // arrives for a control that no longer exists.
    Frames(1);
    PointerUp({50, 50});
    Frames(1);
    EXPECT_EQ(canvasObject.FindChild("Button"), nullptr);
}

}  // namespace
}  // namespace Engine
