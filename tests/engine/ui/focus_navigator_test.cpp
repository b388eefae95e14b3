/*
 * Checks moving about a screen by keyboard: which control has the focus, when the ring around it
 * shows, and what the keys press, page or scroll. A test builds its scene from the fixture's
 * helpers, starts it, then sends one key per frame and reads back the focused name, the ring and
 * the list of pressed buttons. The first Tab or Return only brings up the ring, so many tests
 * begin with one extra key. Screens are shown and hidden between keys to check where the focus
 * goes. The last tests add a text whose links are stops of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/focus_navigator.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/reachable_controls.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

// What a text's link handler does with a click: it opens the link under the press.
class LinkOpener : public Component, public PointerClickHandler {
public:
    // Looks the link up by the click's position, so a click from the keyboard must carry a point
    // that lies on the focused link. A miss is recorded as "(no link)" rather than dropped, which
    // makes it show in a test. The RichText must sit on the same object.
    void OnPointerClick(const PointerEventData& data) override {
        const int link = GetComponent<RichText>()->FindIntersectingLink(data.position);
        opened.push_back(link >= 0 ? GetComponent<RichText>()->Links()[link].id : "(no link)");
    }
    std::vector<std::string> opened;
};

// A screen of three buttons, and a popup of two that covers it with its backdrop when shown.
class UiFocusNavigatorTest : public Testing::UiFixture {
protected:
    // The popup is made after screen A and so lies on top of it when shown; it starts hidden,
    // leaving A0 to A2 as the stops. The buttons' y runs upward: A0 is at 1500, A1 at 1200 and A2
    // at 900, each 200 tall.
    UiFocusNavigatorTest() {
        screenA = &AddBox(canvasObject, "ScreenA", {0, 0, 1080, 1920});
        for (int i = 0; i < 3; ++i) {
            AddNamedButton(*screenA, "A" + std::to_string(i), {100, 1500 - 300.0f * i, 400, 200});
        }
        popup = &AddBox(canvasObject, "Popup", {0, 0, 1080, 1920});
        AddNamedButton(*popup, "P0", {100, 1000, 400, 200});
        AddNamedButton(*popup, "P1", {600, 1000, 400, 200});
        popup->SetActive(false);
    }

    Button& AddNamedButton(SceneObject& parent, const std::string& name, Rect placement) {
        Button& button = AddButton(parent, name, placement);
        // The name is captured by value, because callers pass temporaries that are gone by the
        // time of a click. Presses are noted in the order they happen.
        button.OnClick().AddListener([this, name] { pressed.push_back(name); });
        return button;
    }
    // A list of eight buttons, 250 units apart, in a scroll view 1000 units tall that takes the
    // place of screen A.
    ScrollRect& AddList() {
        // Screen A goes out of the way so that the list's items are the only stops.
        screenA->SetActive(false);
        SceneObject& list = AddBox(canvasObject, "List", {0, 400, 1080, 1000});
        list.AddComponent<RectMask2D>();
        SceneObject& contentObject = list.CreateChild("Content");
        auto& content = Place(contentObject, {0, -1000, 1080, 2000});  // its top at the view's top
        for (int i = 0; i < 8; ++i) {
            // Item 0 spans 1800 to 2000, flush with the content's top; item 7 ends up at 50, near
            // its bottom. Four items fit the view at a time, so the others need scrolling.
            AddNamedButton(contentObject, "Item" + std::to_string(i),
                           {40, 1800 - 250.0f * i, 1000, 200});
        }
        auto& scroll = list.AddComponent<ScrollRect>();
        scroll.SetContent(&content);
        // Leaves the vertical direction as the one that moves.
        scroll.SetHorizontal(false);
        return scroll;
    }
    // The key goes down in the next frame, which runs.
    void Press(Key key) {
        runtime.GetInput().PressKey(key);
        Frames(1);
    }
    FocusNavigator& Navigator() { return ui.focusNavigator; }
    // Names the focused control, or the text and link number if a link has the focus. It refreshes
    // the navigator first, so a test may show, hide or disable things and ask at once, without
    // running a frame.
    std::string FocusedName() {
        Navigator().Refresh();
        if (const RichText* text = Navigator().FocusedLinkText()) {
            return text->Object().Name() + " link " +
                   std::to_string(Navigator().FocusedLinkIndex());
        }
        const Selectable* focused = Navigator().Focused();
        return focused != nullptr ? focused->Object().Name() : "(none)";
    }
    // The path starts below the root, as in "Canvas/ScreenA/A1", and must lead to an existing
    // object with a Button.
    Button& ButtonNamed(const std::string& path) {
        return *Root().Find(path)->GetComponent<Button>();
    }

    SceneObject* screenA = nullptr;
    SceneObject* popup = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(UiFocusNavigatorTest, TabAndShiftTabWalkTheControlsAroundAfterTheFirstTabShowsTheRing) {
    runtime.StartScene();
    EXPECT_FALSE(Navigator().RingVisible());
    const struct {
        Engine::Key key;
        std::string focused;
    } steps[] = {
        {Key::Tab, "A0"},  // the first key only shows where the focus is
        {Key::Tab, "A1"},      {Key::Tab, "A2"},      {Key::Tab, "A0"},
        {Key::ShiftTab, "A2"}, {Key::ShiftTab, "A1"},
    };
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_TRUE(Navigator().RingVisible());
        EXPECT_EQ(FocusedName(), step.focused);
    }
    // Moving the focus about must not press anything.
    EXPECT_TRUE(pressed.empty());
}

TEST_F(UiFocusNavigatorTest, EnterAndSpacePressTheFocusedControlOnceTheRingShows) {
    runtime.StartScene();
    Press(Key::Return);  // shows the ring; nothing unseen is pressed
    EXPECT_TRUE(pressed.empty());
    // The ring is on A0 by now, so this presses it; the Tab then moves to A1 for Space to press.
    Press(Key::Return);
    Press(Key::Tab);
    Press(Key::Space);
    EXPECT_EQ(pressed, (std::vector<std::string>{"A0", "A1"}));
}

TEST_F(UiFocusNavigatorTest, APopupHoldsTheFocusUntilItClosesAndThenGivesItBack) {
    runtime.StartScene();
    Press(Key::Tab);
    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "A1");
    // No frame runs between showing the popup and asking for the focus: the refresh in FocusedName
    // must notice it.
    popup->SetActive(true);
    EXPECT_EQ(FocusedName(), "P0");  // a newly shown popup starts on its first control
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Press(Key::Tab);
        seen.push_back(FocusedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"P1", "P0", "P1", "P0"}))
        << "the screen beneath the popup's backdrop is out of reach";
    // Four Tabs over two buttons came back to P0, which is what this presses.
    Press(Key::Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"P0"});
    popup->SetActive(false);
    // The focus returns to A1, where it was before the popup, and not to the screen's first
    // control.
    EXPECT_EQ(FocusedName(), "A1");
}

TEST_F(UiFocusNavigatorTest, ANewlyShownScreenStartsOnItsFirstControl) {
    SceneObject& screenB = AddBox(canvasObject, "ScreenB", {0, 0, 1080, 1920});
    AddNamedButton(screenB, "B0", {100, 100, 400, 200});
    AddNamedButton(screenB, "B1", {600, 100, 400, 200});
    screenB.SetActive(false);
    runtime.StartScene();
    Press(Key::Tab);
    Press(Key::Tab);
    screenA->SetActive(false);
    screenB.SetActive(true);
    // The screens changed since the last key and nothing has refreshed the navigator, so this key
    // must settle the focus on B0 before it presses. The ring still shows from the Tabs, so one
    // Return is enough.
    Press(Key::Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"B0"});
}

TEST_F(UiFocusNavigatorTest, DisabledControlsAreSkippedAndAFocusedOneThatIsDisabledPassesItOn) {
    runtime.StartScene();
    ButtonNamed("Canvas/ScreenA/A1").SetInteractable(false);
    Press(Key::Tab);
    // From A0 past the disabled A1.
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "A2");
    ButtonNamed("Canvas/ScreenA/A2").SetInteractable(false);
    EXPECT_EQ(FocusedName(), "A0") << "no later control: back to the one before";
    ButtonNamed("Canvas/ScreenA/A2").SetInteractable(true);
    // Enabling A2 again did not pull the focus back; it takes this Tab to get from A0 to A2.
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "A2");
    ButtonNamed("Canvas/ScreenA/A0").SetInteractable(false);
    // With A0 and A1 disabled, going around leads from A2 to itself.
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "A2") << "the only interactable control left";
}

TEST_F(UiFocusNavigatorTest, APointerPressHidesTheRingAndMovesTheFocusToWhatItPressed) {
    runtime.StartScene();
    Press(Key::Tab);
    ASSERT_TRUE(Navigator().RingRect().has_value());
    ClickAt({300, 1300});  // A1
    EXPECT_FALSE(Navigator().RingVisible());
    // A hidden ring has no rectangle, so the optional is empty.
    EXPECT_FALSE(Navigator().RingRect().has_value());
    // The press hid the ring, so this Tab only shows it again, on A1, where the press left the
    // focus.
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "A1");
    // The button's own rectangle, in canvas units.
    EXPECT_EQ(Navigator().RingRect(), (Rect{100, 1200, 400, 200}));
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "A2");
}

TEST_F(UiFocusNavigatorTest, TabbingToAControlScrolledOutOfItsViewScrollsItIntoView) {
    ScrollRect& scroll = AddList();
    runtime.StartScene();
    // Shows the ring on Item0; the five Tabs of the loop then reach Item5.
    Press(Key::Tab);
    for (int i = 1; i < 6; ++i) {
        Press(Key::Tab);
    }
    ASSERT_EQ(FocusedName(), "Item5");
    // Item 5 spans 1250..1450 below the content's top; the view shows 1000 of it.
    const Rect shown = *Navigator().RingRect();
    // A full 200 means that the view's mask cuts nothing off the item; 400 is the view's bottom
    // edge.
    EXPECT_EQ(shown.height, 200);
    EXPECT_GE(shown.y, 400);
    // The position counts from 1 at the top down to 0 at the end, so less than 1 means the view
    // has scrolled.
    EXPECT_LT(scroll.VerticalNormalizedPosition(), 1);
    for (int i = 0; i < 3; ++i) {
        Press(Key::Tab);  // on past the last, around to the first: back at the top
    }
    EXPECT_EQ(FocusedName(), "Item0");
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 1);
}

TEST_F(UiFocusNavigatorTest, LeftAndRightPageTheStripOfTheTopmostScreenOnly) {
    // Builds a strip of three pages in the given parent. The return type is spelled out because a
    // lambda with a deduced type would return a copy instead of the reference.
    auto addStrip = [this](SceneObject& parent) -> ScrollSnap& {
        SceneObject& strip = AddBox(parent, "Strip", {0, 0, 600, 400});
        SceneObject& content = strip.CreateChild("Content");
        auto& rect = content.AddComponent<RectTransform>();
        for (int i = 0; i < 3; ++i) {
            AddBox(content, "Page" + std::to_string(i), {0, 0, 10, 10});
        }
        auto& snap = strip.AddComponent<ScrollSnap>();
        snap.SetContent(&rect);
        return snap;
    };
    ScrollSnap& beneath = addStrip(*screenA);
    ScrollSnap& onTop = addStrip(*popup);
    popup->SetActive(true);
    runtime.StartScene();
    // The second key comes one frame after the first, and both must count: page 0 to page 2.
    Press(Key::Right);
    Press(Key::Right);
    // Gives the strip time to come to rest before the centered page is read.
    Frames(60);
    EXPECT_EQ(onTop.CenteredPanel(), 2);
    Press(Key::Left);
    Frames(60);
    EXPECT_EQ(onTop.CenteredPanel(), 1);
    // The popup's strip took the keys; the one on screen A must not have moved along.
    EXPECT_EQ(beneath.CenteredPanel(), 0);
    EXPECT_FALSE(Navigator().RingVisible()) << "paging shows no ring";
}

TEST_F(UiFocusNavigatorTest, UpAndDownScrollTheViewANotchAtATime) {
    ScrollRect& scroll = AddList();
    RectTransform& content = *scroll.Content();
    runtime.StartScene();
    // The starting position is noted so that the checks below measure distance. It grows as the
    // content moves up, which is scrolling toward the end.
    const float top = content.AnchoredPosition().y;
    Press(Key::Down);
    Press(Key::Down);
    EXPECT_EQ(content.AnchoredPosition().y, top + 80) << "two notches toward the end";
    // Back by one notch of 40, from 80 to 40.
    Press(Key::Up);
    EXPECT_EQ(content.AnchoredPosition().y, top + 40);
    EXPECT_FALSE(Navigator().RingVisible());
}

TEST_F(UiFocusNavigatorTest, PageKeysMoveAViewLessANotchAndHomeAndEndReachItsEdges) {
    ScrollRect& scroll = AddList();  // 2000 of content in a view of 1000: 1000 to scroll
    RectTransform& content = *scroll.Content();
    runtime.StartScene();
    const float top = content.AnchoredPosition().y;
    Press(Key::PageDown);
    EXPECT_EQ(content.AnchoredPosition().y, top + 960) << "a page less one notch of overlap";
    Press(Key::PageDown);
    EXPECT_EQ(content.AnchoredPosition().y, top + 1000) << "no further than the end";
    Press(Key::PageUp);
    // A page back from the end: 1000 less 960.
    EXPECT_EQ(content.AnchoredPosition().y, top + 40);
    Press(Key::End);
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0);
    Press(Key::Home);
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 1);
    // Home must bring the content back to exactly where it started, not merely near the top.
    EXPECT_EQ(content.AnchoredPosition().y, top);
    EXPECT_FALSE(Navigator().RingVisible()) << "scrolling shows no ring";
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Screen A with a text of two links that takes clicks, after its three buttons.
class UiFocusLinksTest : public UiFocusNavigatorTest {
protected:
    // The text is created after the buttons, so its links come after A2 in the walk. The
    // LinkOpener is what makes the text take clicks; the links can be stops only while it is
    // enabled.
    UiFocusLinksTest() {
        SceneObject& object = screenA->CreateChild("Policy");
        Place(object, {100, 1300, 800, 150});
        text = &object.AddComponent<RichText>();
        text->SetFontSize(40);
        text->SetText(
            "Read the <link=\"https://a.example/policy\">policy</link> or "
            "<link=\"mailto:team@a.example\">write</link>");
        opener = &object.AddComponent<LinkOpener>();
    }

    RichText* text = nullptr;
    LinkOpener* opener = nullptr;
};

TEST_F(UiFocusLinksTest, TabStopsAtEachLinkInSceneOrderAndEnterClicksItWhereAFingerWould) {
    runtime.StartScene();
    const std::string order[] = {"A0", "A1", "A2", "Policy link 0", "Policy link 1", "A0"};
    // Shows the ring on A0, the first name expected. The loop checks before each Tab, so its last
    // one leaves the focus on A1.
    Press(Key::Tab);
    for (const std::string& expected : order) {
        EXPECT_EQ(FocusedName(), expected);
        Press(Key::Tab);
    }
    for (int i = 0; i < 3; ++i) {
        Press(Key::ShiftTab);  // from A1
    }
    ASSERT_EQ(FocusedName(), "Policy link 0");
    // Opens the policy link; the Tab then moves to the second link for Space to open.
    Press(Key::Return);
    Press(Key::Tab);
    Press(Key::Space);
    // The opener finds links by position, so these names show that both clicks landed on the right
    // link.
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{"https://a.example/policy", "mailto:team@a.example"}));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(UiFocusLinksTest, TheRingGoesAroundTheFocusedLinkOnly) {
    runtime.StartScene();
    // One Tab to show the ring on A0, then three more past A1 and A2 to the first link.
    for (int i = 0; i < 4; ++i) {
        Press(Key::Tab);
    }
    ASSERT_EQ(FocusedName(), "Policy link 0");
    const auto ring = Navigator().RingRect();
    const auto link = text->LinkArea(0);
    ASSERT_TRUE(ring && link);
    // The ring is compared with the link's area sideways only, then shown to be narrower than the
    // whole text.
    EXPECT_EQ(ring->x, link->x);
    EXPECT_EQ(ring->width, link->width);
    const Rect whole = VisibleRect(text->Object());
    EXPECT_LT(ring->width, whole.width);
    const auto revision = Navigator().Revision();
    Press(Key::Tab);
    EXPECT_GT(Navigator().Revision(), revision);  // a window redraws the ring on the move
    // The text's 24 characters take 480 of its 800 units, so both links are on one line and the
    // second lies further right.
    EXPECT_GT(Navigator().RingRect()->x, ring->x);
}

TEST_F(UiFocusLinksTest, LinksOfATextThatTakesNoClicksOrLiesUnderAPopupAreNotStops) {
    opener->SetEnabled(false);
    runtime.StartScene();
    Press(Key::Tab);
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "A1");
    opener->SetEnabled(true);
    popup->SetActive(true);
    // The popup came up since the last key, so this one Tab starts from P0, not from A1, and moves
    // on to P1. The Tabs after it go back and forth between the popup's two buttons.
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "P1");
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "P0");
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "P1");
}

TEST_F(UiFocusLinksTest, APointerPressOnALinkMovesTheFocusThere) {
    runtime.StartScene();
    const auto point = text->LinkPoint(1);
    // The point is optional, so it is checked before it is used for the click.
    ASSERT_TRUE(point);
    ClickAt(*point);
    EXPECT_EQ(opener->opened, std::vector<std::string>{"mailto:team@a.example"});
    Press(Key::Tab);  // shows the ring where the press left the focus
    EXPECT_EQ(FocusedName(), "Policy link 1");
    // The second link is the last stop, so the walk goes around to A0.
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "A0");
}

}  // namespace
}  // namespace Engine
