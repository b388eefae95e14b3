/*
 * Runs three kinds of UI helper inside a test runtime: a toggle group that reports the toggle
 * switched on, a page item that answers its button, and rich-text links that open an address. Each
 * fixture builds its objects in the constructor and leaves the scene unstarted, so a test can
 * still change the setup before it calls StartScene or Start. What the helpers report lands in
 * vectors held by the fixture or by recording services, and the tests compare those vectors with
 * the expected sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/core_screens.h"
#include "app/ui/utils/event_toggle_group.h"
#include "app/ui/utils/link_in_text.h"
#include "app/ui/utils/pagin_item.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/toggle.h"
#include "tests/support/app_scene_fixture.h"

namespace Larkspur::UI::Utils {
namespace {

// Three toggles are listed in an EventToggleGroup that sits on the same object as its
// Engine::ToggleGroup. A fourth toggle lives under another group's object and starts out unlisted.
class ToggleGroupTest : public Engine::Testing::RuntimeFixture {
protected:
    ToggleGroupTest() {
        Engine::SceneObject& object = Root().CreateChild("Group");
        group = &object.AddComponent<Engine::ToggleGroup>();
        // Lets the group stand with no toggle on, which the switch-off test needs when it turns
        // its one lit toggle off.
        group->SetAllowSwitchOff(true);
        events = &object.AddComponent<EventToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            toggles.push_back(
                &object.CreateChild("T" + std::to_string(i)).AddComponent<Engine::Toggle>());
        }
        // The list is filled before the scene starts, so the group that the first test finds on
        // each toggle comes from enabling and not from AddToggle.
        events->toggles = toggles;
        events->onActiveTogglesChanged.AddListener(
            [this](Engine::Toggle* t) { reported.push_back(t); });
        Engine::SceneObject& other = Root().CreateChild("Other");
        otherGroup = &other.AddComponent<Engine::ToggleGroup>();
        otherGroup->SetAllowSwitchOff(true);
        foreign = &other.CreateChild("Foreign").AddComponent<Engine::Toggle>();
    }

    Engine::ToggleGroup* group = nullptr;
    Engine::ToggleGroup* otherGroup = nullptr;
    EventToggleGroup* events = nullptr;
    std::vector<Engine::Toggle*> toggles;
    Engine::Toggle* foreign = nullptr;
    // Holds one element per report in call order, so a doubled report shows up as an extra
    // element.
    std::vector<Engine::Toggle*> reported;
};

TEST_F(ToggleGroupTest, BindsItsTogglesToTheGroupWhenEnabled) {
    runtime.StartScene();
    for (Engine::Toggle* t : toggles) {
        EXPECT_EQ(t->Group(), group);
    }
}

// Switching toggle 2 on makes the group switch toggle 0 off. That second change must add no
// element, so the list is toggle 0, toggle 2 and not three long.
TEST_F(ToggleGroupTest, SwitchingFromOneToggleToAnotherReportsOnceForTheOneSwitchedOn) {
    runtime.StartScene();
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(reported, (std::vector<Engine::Toggle*>{toggles[0], toggles[2]}));
    EXPECT_FALSE(toggles[0]->IsOn());
}

TEST_F(ToggleGroupTest, SwitchingOffWithoutAnotherOnReportsNothing) {
    runtime.StartScene();
    toggles[1]->SetIsOn(true);
    // Drops the report of switching on, so anything found afterwards comes from switching off
    // alone.
    reported.clear();
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ToggleGroupTest, AToggleOfAnotherGroupIsTakenOverAfterTheErrorLine) {
    foreign->Object().SetActive(true);
    runtime.StartScene();
    // Membership is set by hand after the start, so AddToggle meets a toggle that already has a
    // different group.
    foreign->SetGroup(otherGroup);
    events->AddToggle(foreign);
    EXPECT_TRUE(capture.Contains(
        Engine::LogLevel::Error,
        "EventToggleGroup is trying to register a Toggle that is a member of another group."));
    EXPECT_EQ(foreign->Group(), group);
}

// The listener count shows whether a rebind took place. Toggle 0 has one listener from the binding
// and gets a second one here. Adding a listed toggle leaves 2; adding a new one rebinds the whole
// list, which clears both and puts one back, giving 1.
TEST_F(ToggleGroupTest, AddingAListedToggleChangesNothingAndDoesNotRebind) {
    runtime.StartScene();
    int heard = 0;
    toggles[0]->OnValueChanged().AddListener([&heard](bool) { ++heard; });
    events->AddToggle(toggles[0]);
    EXPECT_EQ(events->GetToggles().size(), 3u);
    EXPECT_EQ(toggles[0]->OnValueChanged().RuntimeCount(), 2u) << "a rebind would clear it";
    events->AddToggle(foreign);
    EXPECT_EQ(events->GetToggles().size(), 4u);
    EXPECT_EQ(toggles[0]->OnValueChanged().RuntimeCount(), 1u)
        << "rebinding clears every run-time listener, also other components'";
}

// Disabling takes the group and the listeners off the toggles but keeps the list. ClearToggles
// does the reverse: it empties the list and leaves the toggles bound. RemoveAllToggles does both.
TEST_F(ToggleGroupTest, DisablingUnbindsAndClearingKeepsTheBindings) {
    runtime.StartScene();
    events->SetEnabled(false);
    EXPECT_EQ(toggles[0]->Group(), nullptr);
    EXPECT_EQ(toggles[0]->OnValueChanged().RuntimeCount(), 0u);
    // Enabling binds the listed toggles again; without it toggle 0 would have no group left for
    // ClearToggles to keep.
    events->SetEnabled(true);
    events->ClearToggles();
    EXPECT_TRUE(events->GetToggles().empty());
    EXPECT_EQ(toggles[0]->Group(), group);
    // ClearToggles emptied the list, so a toggle has to be listed again before RemoveAllToggles
    // has something to unbind.
    events->AddToggle(toggles[1]);
    events->RemoveAllToggles();
    EXPECT_EQ(toggles[1]->Group(), nullptr);
    EXPECT_TRUE(events->GetToggles().empty());
}

// The overlay starts hidden, so its own active flag tells whether the item has selected itself.
class PaginItemTest : public Testing::AppSceneFixture {
protected:
    PaginItemTest() {
        Engine::SceneObject& object = Root().CreateChild("Item");
        button = &object.AddComponent<Engine::Button>();
        item = &object.AddComponent<PaginItem>();
        overlay = &object.CreateChild("Overlay");
        overlay->SetActive(false);
        item->overlayGo = overlay;
        item->SetId(4);
        item->OnItemClick = [this](int id) { clicked.push_back(id); };
    }
    Engine::Button* button = nullptr;
    PaginItem* item = nullptr;
    Engine::SceneObject* overlay = nullptr;
    std::vector<int> clicked;
};

// A click on an item that is already selected counts in full: the id 4 is reported again and the
// sound history grows from 1 to 2. The overlay stays up until SetSelected(false).
TEST_F(PaginItemTest, EachClickPlaysShowsTheOverlayAndReportsTheId) {
    Start(1);
    button->Press();
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(audio.History().size(), 1u);
    Frames(10);
    button->Press();
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(clicked, (std::vector<int>{4, 4}));
    EXPECT_EQ(audio.History().size(), 2u);
    item->SetSelected(false);
    EXPECT_FALSE(overlay->ActiveSelf());
}

// A null callback is allowed: the press must neither fail on it nor skip the selection.
TEST_F(PaginItemTest, WithoutACallbackAClickStillSelects) {
    item->OnItemClick = nullptr;
    Start(1);
    button->Press();
    EXPECT_TRUE(overlay->ActiveSelf());
}

// Opens nothing. It keeps each address and returns the preset answer, so a test chooses the
// outcome by setting `answer` before the click.
class RecordingUrlOpener final : public Engine::UrlOpener {
public:
    Engine::OpenUrlResult OpenUrl(std::string_view url) override {
        // A string_view does not own its characters, so they are copied into a string that
        // outlives the call.
        opened.emplace_back(url);
        return answer;
    }
    std::vector<std::string> opened;
    Engine::OpenUrlResult answer = Engine::OpenUrlResult::Opened;
};

// Keeps the localization keys as passed, so the tests compare keys and do not depend on translated
// text.
class RecordingScreens final : public Core::CoreScreens {
public:
    void HideSavingPopup(const std::string& /*savedPath*/) override {}
    void HideSavingPopupAlone() override {}
    void ShowUniversalMessage(const std::string& localizedKey) override {
        messages.push_back(localizedKey);
    }
    std::vector<std::string> messages;
};

class LinkInTextTest : public Engine::Testing::RuntimeFixture {
protected:
    LinkInTextTest() {
        // Both recorders are bound under their interface types before the scene starts, so the
        // component under test gets them in place of real services.
        runtime.Services().BindInstance<Engine::UrlOpener>(opener);
        runtime.Services().BindInstance<Core::CoreScreens>(screens);
        Engine::SceneObject& canvas = Root().CreateChild("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::SceneObject& label = canvas.CreateChild("Label");
        rect = &label.AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({800, 200});
        text = &label.AddComponent<Engine::RichText>();
        // The text has a single link, so a point over it yields link index 0 and a point elsewhere
        // yields -1.
        text->SetText("Read the <link=\"https://example.org/privacy\">policy</link> here");
        label.AddComponent<LinkInText>();
    }
    // A point of the label over the link (want >= 0) or over plain text (want -1).
    Engine::Vector2 PointWhere(int want) {
        const Engine::Rect area = rect->WorldRect();
        // Probes the rectangle every 2 units, starting 1 unit inside its edge. An area of 800 by
        // 200 takes up to 400 by 100 probes.
        for (float y = area.y + 1; y < area.YMax(); y += 2) {
            for (float x = area.x + 1; x < area.XMax(); x += 2) {
                if (text->FindIntersectingLink({x, y}) == want) {
                    return {x, y};
                }
            }
        }
        // GoogleTest's fatal assertions work only in functions that return void, so this records
        // the failure and the function still has to return some point.
        ADD_FAILURE() << "no point found";
        return {};
    }
    // Calls the handler directly, with press and release at the same point, so no input routing is
    // involved. The component is found through the text because both sit on the label.
    void Click(Engine::Vector2 at) {
        Engine::PointerEventData data;
        data.position = at;
        data.pressPosition = at;
        text->GetComponent<LinkInText>()->OnPointerClick(data);
    }

    RecordingUrlOpener opener;
    RecordingScreens screens;
    Engine::RectTransform* rect = nullptr;
    Engine::RichText* text = nullptr;
};

TEST_F(LinkInTextTest, AClickOnALinkOpensItsAddressAsWritten) {
    runtime.StartScene();
    Click(PointWhere(0));
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/privacy"});
}

// The point lies inside the label but beside the link. No address is tried, so no failure message
// may appear either.
TEST_F(LinkInTextTest, AClickOutsideEveryLinkOpensNothing) {
    runtime.StartScene();
    Click(PointWhere(-1));
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(screens.messages.empty());
}

TEST_F(LinkInTextTest, ALinkThatDidNotOpenBringsUpTheMessageWithItsCause) {
    runtime.StartScene();
    const std::pair<Engine::OpenUrlResult, std::vector<std::string>> cases[] = {
        {Engine::OpenUrlResult::Opened, {}},
        {Engine::OpenUrlResult::NoApplication, {"link_no_application"}},
        {Engine::OpenUrlResult::StartFailed, {"link_app_failed"}},
        {Engine::OpenUrlResult::Refused, {"link_refused"}},
    };
    for (const auto& [answer, messages] : cases) {
        // Messages are cleared per case because each comparison covers the whole list. The opened
        // addresses pile up, which does no harm as they are not compared here.
        screens.messages.clear();
        opener.answer = answer;
        Click(PointWhere(0));
        EXPECT_EQ(screens.messages, messages) << static_cast<int>(answer);
    }
}

}  // namespace
}  // namespace Larkspur::UI::Utils
