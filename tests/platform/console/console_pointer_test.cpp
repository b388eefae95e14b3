/*
 * Runs single console lines against a small canvas with known rectangles, and checks both the
 * answer and what happened in the scene. The fixture builds the objects, starts the scene and
 * gives the Console its runtime, clock, controls and URL recorder; each test then sends lines
 * through Run. Frame() shows whether a line ran a frame: a click or scroll that lands takes one,
 * and one that is refused takes none. Lines act on the same live scene, so their order within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "platform/console/console.h"
#include "platform/console/engine_controls.h"
#include "platform/console/recording_openers.h"
#include "tests/support/console_line.h"
#include "tests/support/ui_fixture.h"

namespace Larkspur::Platform::Console {
namespace {

// Opens the link under a click, as the app's linked texts do.
class LinkOpener : public Engine::Component, public Engine::PointerClickHandler {
public:
    // Not owned. It has to be set before a link is clicked, which the fixture does as soon as it
    // adds the component.
    RecordingUrlOpener* opener = nullptr;
    void OnPointerClick(const Engine::PointerEventData& data) override {
        auto* text = GetComponent<Engine::RichText>();
        const int link = text->FindIntersectingLink(data.position);
        // The index is negative when no link lies under the point, so a click on plain text opens
        // nothing. The id of a link holds its URL.
        if (link >= 0) {
            (void)opener->OpenUrl(text->Links()[static_cast<std::size_t>(link)].id);
        }
    }
};

// The words that go through pointer input, on a 1080x1920 canvas (canvas units are pixels):
//   /Canvas/Text     two links in a wrapped text, y 1500..1700
//   /Canvas/List     a vertical scroll view 1000 high over content 2000 high, y 0..1000
//   /Canvas/Sound    a toggle, on
//   /Canvas/Search   a text field, x 0..800, y 1720..1870
//   /Canvas/Popup    an image over the text and the field's lower part, inactive
//   /Canvas/Play     a button, y 1250..1350, that counts its clicks
//   /Canvas/Cover    an image over the button, inactive
//   /Canvas/Window   a mask, x 600..1000, y 0..400, with a button Inside whose middle lies
//                    above it
//   /Canvas/Far      a button whose middle lies off the right edge of the screen
class ConsolePointer : public Engine::Testing::UiFixture {
protected:
    // Builds the whole tree, including the objects that start inactive, before the scene starts.
    // Popup is added after Text and Search, and Cover after Play, so that they lie on top once a
    // test activates them.
    ConsolePointer() {
        Engine::SceneObject& textObject = canvasObject.CreateChild("Text");
        Place(textObject, {0, 1500, 1000, 200});
        text = &textObject.AddComponent<Engine::RichText>();
        text->SetText(
            "Read <link=\"https://example.org/help\">the help</link> first, and then "
            "<link=\"mailto:team@example.org\">write to us</link> at the end");
        textObject.AddComponent<LinkOpener>().opener = &urlOpener;

        Engine::SceneObject& list = AddBox(canvasObject, "List", {0, 0, 1000, 1000});
        scroll = &list.AddComponent<Engine::ScrollRect>();
        scroll->SetHorizontal(false);
        // Without inertia the content stops where the wheel put it, so distances can be checked
        // exactly after a single frame.
        scroll->SetInertia(false);
        // The content starts at the top: its upper edge is at -1000 + 2000 = 1000, level with that
        // of the list. 1000 units are left to scroll.
        Engine::SceneObject& content = AddBox(list, "Content", {0, -1000, 1000, 2000});
        scroll->SetContent(content.GetComponent<Engine::RectTransform>());

        toggle = &AddBox(canvasObject, "Sound", {0, 1200, 200, 100}).AddComponent<Engine::Toggle>();
        toggle->SetIsOn(true);

        Engine::SceneObject& search = AddBox(canvasObject, "Search", {0, 1720, 800, 150});
        field = &search.AddComponent<Engine::TextField>();
        field->textComponent =
            &AddBox(search, "Text", {20, 0, 760, 150}).AddComponent<Engine::RichText>();
        // Reaches up to y 1400 + 400 = 1800, just past the middle of Search at 1720 + 75 = 1795.
        // That is enough to block a press there, although the upper part of the field stays free.
        popup = &AddBox(canvasObject, "Popup", {0, 1400, 1080, 400});
        popup->SetActive(false);

        // Stores the frame of each click, so a test sees both how many clicks arrived and when.
        AddButton(canvasObject, "Play", {600, 1250, 200, 100}).OnClick().AddListener([this] {
            clickFrames.push_back(Frame());
        });
        cover = &AddBox(canvasObject, "Cover", {500, 1200, 400, 200});
        cover->SetActive(false);
        Engine::SceneObject& window = AddBox(canvasObject, "Window", {600, 0, 400, 400});
        window.AddComponent<Engine::RectMask2D>();
        // The position is relative to Window, so the button spans y 350..550 and its middle is at
        // 450, 50 above the top of the mask. Its lower 50 units stay visible, yet a click aims at
        // the middle.
        AddButton(window, "Inside", {0, 350, 400, 200});
        // Spans x 900..1300, so part of it is on the 1080 wide screen but its middle, 1100, isn't.
        AddButton(canvasObject, "Far", {900, 1900 - 100, 400, 100});

        runtime.StartScene();
        ConsoleWorld world;
        world.runtime = &runtime;
        world.clock = &clock;
        world.controls = &controls;
        world.urlOpener = &urlOpener;
        console = std::make_unique<Console>(world, out);
    }

    // Parses and runs one line; returns what was found instead, or "" when it held.
    std::string Run(const std::string& line) { return Testing::RunLine(*console, line); }

    // These are declared before console because members are destroyed in reverse order, so the
    // console goes first and its pointers to them stay valid until then.
    EngineControls controls;
    RecordingUrlOpener urlOpener;
    std::ostringstream out;
    std::unique_ptr<Console> console;
    // These pointers refer to objects of the scene and don't own them. The constructor sets them
    // before the scene starts.
    Engine::RichText* text = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Engine::Toggle* toggle = nullptr;
    Engine::TextField* field = nullptr;
    Engine::SceneObject* popup = nullptr;
    Engine::SceneObject* cover = nullptr;
    std::vector<std::int64_t> clickFrames;
};

TEST_F(ConsolePointer, AnImagesColourAndAControlsRectangleAreReadAsLaidOut) {
    // Channels are rounded to the nearest of 255 steps: 0.5 * 255 = 127.5 becomes 128 or 80 in
    // hex, and 0.25 * 255 = 63.75 becomes 64 or 40. The colour can be read although Cover is
    // inactive.
    cover->GetComponent<Engine::Image>()->SetColor({1, 0.5f, 0, 0.25f});
    EXPECT_EQ(Run("expect color /Canvas/Cover #FF800040"), "");
    EXPECT_EQ(Run("expect color /Canvas/Cover #FF800041"),
              "the colour on /Canvas/Cover is #FF800040");
    EXPECT_EQ(Run("expect rect /Canvas/Play 600 1250 200 100"), "");
    EXPECT_EQ(Run("expect rect /Canvas/Play 600.4 1249.6 200 100"), "") << "within half a unit";
    EXPECT_EQ(Run("expect rect /Canvas/Play 600 1250 201 100"),
              "the rectangle of /Canvas/Play is 600.00 1250.00 200.00 100.00");
}

TEST_F(ConsolePointer, AClickGoesThroughThePointerAtTheControlsMiddleInTheNextFrame) {
    EXPECT_EQ(Run("click /Canvas/Play"), "");
    // The click runs the frame by itself, so the script needs no frames command before it checks
    // the result.
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(clickFrames, std::vector<std::int64_t>{1});
}

TEST_F(ConsolePointer, AClickNoFingerCouldMakeFailsNamingWhyAndRunsNoFrame) {
    cover->SetActive(true);
    const struct {
        const char* line;
        const char* found;
    } cases[] = {
        {"click /Canvas/Play", "/Canvas/Cover lies on top of /Canvas/Play at (700, 1300)"},
        {"click /Canvas/Window/Inside",
         "(800, 450) on /Canvas/Window/Inside is clipped away by /Canvas/Window, outside whose "
         "rectangle it lies"},
        {"click /Canvas/Far", "(1100, 1850) on /Canvas/Far lies off the 1080x1920 screen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line), c.found) << c.line;
    }
    // The reason is found before any frame runs, so a refused click leaves neither time nor the
    // scene changed.
    EXPECT_EQ(Frame(), 0);
    EXPECT_TRUE(clickFrames.empty());
}

// A text field acts as the pointer goes down (it takes the focus and places the caret), not on
// the click, so that is what a click on it is checked for.
TEST_F(ConsolePointer, AClickOnATextFieldFocusesItAsAFingersPressDoes) {
    EXPECT_EQ(Run("click /Canvas/Search"), "");
    EXPECT_EQ(Frame(), 1);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(Run("expect focus /Canvas/Search"), "");

    popup->SetActive(true);
    EXPECT_EQ(Run("click /Canvas/Search"),
              "/Canvas/Popup lies on top of /Canvas/Search at (400, 1795)");
    popup->SetActive(false);
    // Spans y 1770..1820 on the canvas, so it holds the field's middle at (400, 1795). As a child
    // of the field it is reported as taking the press, not as lying on top.
    AddButton(field->Object(), "Inner", {300, 50, 200, 50});
    EXPECT_EQ(Run("click /Canvas/Search"),
              "/Canvas/Search/Inner would take a press at (400, 1795) on /Canvas/Search");
    EXPECT_EQ(Frame(), 1);
}

TEST_F(ConsolePointer, ForcePressesTheControlWhereverItLies) {
    cover->SetActive(true);
    // Force skips the check for what lies over the control, so the click arrives although Cover is
    // active. It still takes one frame.
    EXPECT_EQ(Run("click /Canvas/Play force"), "");
    EXPECT_EQ(clickFrames, std::vector<std::int64_t>{1});
    popup->SetActive(true);
    EXPECT_EQ(Run("click /Canvas/Search force"), "");
    EXPECT_TRUE(field->IsFocused()) << "a text field takes the focus, as a press gives it";
}

TEST_F(ConsolePointer, APressAtAPointOfATextOutsideItsLinksOpensNothing) {
    // The point is counted from the lower left corner of the target. (995, 5) is still inside the
    // text's 1000 by 200 rectangle but not on a link, so the press lands and opens nothing.
    EXPECT_EQ(Run("click /Canvas/Text at 995 5"), "");
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(Run("expect nourl"), "");
    EXPECT_EQ(Run("click /Canvas/Text at 1001 5"),
              "(1001, 5) lies outside /Canvas/Text, which is (1000, 200) units wide and high");
    popup->SetActive(true);
    // (10, 100) inside the text is (10, 1600) on the canvas, since the text starts at y 1500. The
    // message gives the canvas point.
    EXPECT_EQ(Run("click /Canvas/Text at 10 100"),
              "/Canvas/Popup lies on top of /Canvas/Text at (10, 1600)");
    EXPECT_EQ(Frame(), 1);
}

TEST_F(ConsolePointer, InputBetweenTogetherAndEndLandsInTheOneFrameEndRuns) {
    EXPECT_EQ(Run("together"), "");
    EXPECT_EQ(Run("click /Canvas/Play"), "");
    EXPECT_EQ(Run("click /Canvas/Play"), "");
    // A line that isn't allowed here, or a second together, is refused without closing the group
    // or losing the two clicks already waiting.
    EXPECT_EQ(Run("expect toggle /Canvas/Sound on"),
              "only click, scroll, key, pause and resume may stand between together and end");
    EXPECT_EQ(Run("together"), "together is already open (end closes it)");
    EXPECT_EQ(Frame(), 0);
    // Finish returns a value while the group is open and none once end has closed it.
    EXPECT_TRUE(console->Finish().has_value()) << "a script may not end inside together";
    EXPECT_EQ(Run("end"), "");
    EXPECT_EQ(Frame(), 1);
    // Both clicks arrive in frame 1, as two entries and not one merged click.
    EXPECT_EQ(clickFrames, (std::vector<std::int64_t>{1, 1}));
    EXPECT_EQ(Run("end"), "end without together");
    EXPECT_FALSE(console->Finish().has_value());
}

TEST_F(ConsolePointer, ClickingALinkOpensItThroughThePointerInTheNextFrame) {
    EXPECT_EQ(Run("expect nourl"), "");
    EXPECT_EQ(Run("click /Canvas/Text link 1"), "");
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(urlOpener.Opened(), std::vector<std::string>{"mailto:team@example.org"});
    EXPECT_EQ(Run("expect url mailto:team@example.org"), "");
    EXPECT_EQ(Run("click /Canvas/Text link 0"), "");
    EXPECT_EQ(Run("expect url https://example.org/help"), "");
}

TEST_F(ConsolePointer, ALinkClickThatCannotLandFailsAndRunsNoFrame) {
    // Valid indexes are 0 and 1, so 2 is one past the last link.
    EXPECT_EQ(Run("click /Canvas/Text link 2"), "the text on /Canvas/Text has 2 links");
    EXPECT_EQ(Run("click /Canvas/Sound link 0"), "no rich text on /Canvas/Sound");
    popup->SetActive(true);
    // Only the start of the message is compared, because the point depends on how the text is
    // wrapped.
    const std::string covered = Run("click /Canvas/Text link 0");
    EXPECT_TRUE(covered.starts_with("/Canvas/Popup lies on top of /Canvas/Text at (")) << covered;
    // Popup is hidden again first, so that the inactive text is the only reason left to refuse the
    // click.
    popup->SetActive(false);
    text->Object().SetActive(false);
    EXPECT_EQ(Run("click /Canvas/Text link 0"), "/Canvas/Text is inactive");
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Run("expect nourl"), "");
}

TEST_F(ConsolePointer, WheelNotchesOverTheTargetMoveItsScrollViewTowardTheEnd) {
    EXPECT_EQ(Run("expect scroll /Canvas/List top"), "");
    EXPECT_EQ(Run("expect scroll /Canvas/List between"),
              "the scroll view on /Canvas/List stands at the top (0 units from the top, 1000 "
              "from the bottom)");
    // Five notches move the content by 200 units, which makes 40 units a notch.
    EXPECT_EQ(Run("scroll /Canvas/List 5"), "");
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(Run("expect scroll /Canvas/List between"), "");
    EXPECT_EQ(Run("expect scroll /Canvas/List top"),
              "the scroll view on /Canvas/List stands between the top and the bottom (200 units "
              "from the top, 800 from the bottom)");
    // Over a child of the view: the wheel goes to the view above it.
    EXPECT_EQ(Run("scroll /Canvas/List/Content 100"), "");
    EXPECT_EQ(Run("expect scroll /Canvas/List bottom"), "");
    // The 100 notches before this would be 4000 units but stop at the bottom. Three back are 120,
    // which leaves 1000 - 120 = 880 above, and the 22 that follow are exactly those 880.
    EXPECT_EQ(Run("scroll /Canvas/List -3"), "");
    EXPECT_EQ(Run("expect scroll /Canvas/List between"), "");
    EXPECT_EQ(Run("scroll /Canvas/List -22"), "");
    EXPECT_EQ(Run("expect scroll /Canvas/List top"), "");
    // One frame for each of the four scrolls. The checks between them run none.
    EXPECT_EQ(Frame(), 4);
}

TEST_F(ConsolePointer, ScrollingWhereNoViewTakesTheWheelFails) {
    EXPECT_EQ(Run("scroll /Canvas/Sound 1"), "no scroll view takes the wheel over /Canvas/Sound");
    EXPECT_EQ(Run("expect scroll /Canvas/Sound top"), "no scroll view on /Canvas/Sound");
    EXPECT_EQ(Frame(), 0);
}

TEST_F(ConsolePointer, ContentThatFitsStandsAtTheTopAndTheBottom) {
    // With content 500 high in a view of 1000 there is nothing to scroll, so top and bottom both
    // hold and between can't.
    scroll->Content()->SetSizeDelta({1000, 500});
    EXPECT_EQ(Run("expect scroll /Canvas/List top"), "");
    EXPECT_EQ(Run("expect scroll /Canvas/List bottom"), "");
    EXPECT_TRUE(Run("expect scroll /Canvas/List between")
                    .starts_with("the scroll view on /Canvas/List stands at the top and the "
                                 "bottom (its content fits)"));
}

TEST_F(ConsolePointer, ToggleStateIsRead) {
    EXPECT_EQ(Run("expect toggle /Canvas/Sound on"), "");
    EXPECT_EQ(Run("expect toggle /Canvas/Sound off"), "the toggle on /Canvas/Sound is on");
    // Goes through the pointer like other clicks, so this also shows that the toggle reacts to a
    // real press.
    EXPECT_EQ(Run("click /Canvas/Sound"), "");
    EXPECT_EQ(Run("expect toggle /Canvas/Sound off"), "");
    EXPECT_EQ(Run("expect toggle /Canvas/Text on"), "no toggle on /Canvas/Text");
}

}  // namespace
}  // namespace Larkspur::Platform::Console
