/*
 * Checks the one-button message popup, opened both through the window manager and directly on its
 * controller. The popup lies over the current screen without replacing it: it stays off the page
 * record, and the menu below remains visible and active. The tests follow the text from the
 * message key or SetMessage to the rich text component, then close the popup with Yes or the
 * window manager. Handler counts show that Yes is attached once per showing and detached on
 * closing.
 */
#include "app/ui/screens/message/universal_message_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/screens/message/universal_message_view.h"
#include "engine/ui/rich_text.h"
#include "tests/support/screen_fixture.h"

namespace Larkspur::UI::UniversalMessage {
namespace {

class UniversalMessageTest : public Testing::ScreenFixture {
protected:
    UniversalMessageTest() {
        popup = &Screen<UniversalMessageController, UniversalMessageView>(Canvas(), "RealMessage");
        messageView = popup->Object().GetComponent<UniversalMessageView>();
        messageView->messageText =
            &popup->Object().CreateChild("Text").AddComponent<Engine::RichText>();
        messageView->yesButton = &AddButton(popup->Object(), "Yes");
        // Must be set before the scene starts, as the tests reach the popup through the window
        // manager.
        view->universalMessageController = popup;
    }

    void StartAtMenu() {
        Start();
        windows->ShowMainScreen();
        audio.ClearHistory();
    }
    [[nodiscard]] const std::string& Text() const { return messageView->MessageText()->Text(); }

    UniversalMessageController* popup = nullptr;
    UniversalMessageView* messageView = nullptr;
};

TEST_F(UniversalMessageTest, YesClicksAndClosesLeavingTheScreenBelowAndTheRecordAlone) {
    StartAtMenu();
    // Held by value, so entries added to the record by the popup would show up as a difference in
    // the later comparison.
    const auto before = Record().Showed();
    windows->ShowUniversalMessage("file_saved");
    EXPECT_EQ(Text(), "File saved");
    EXPECT_TRUE(Shown(*popup));
    EXPECT_TRUE(Shown(*menu));
    Click(*messageView->YesButton());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_FALSE(Shown(*popup));
    EXPECT_TRUE(Shown(*menu));
    EXPECT_EQ(Record().Showed(), before);
    EXPECT_EQ(UIPageController::ActiveNow(), PageOf(*menu));
}

TEST_F(UniversalMessageTest, ASecondMessageReplacesTheFirstAndOneYesCloses) {
    StartAtMenu();
    windows->ShowUniversalMessage("file_saved");
    // The first message is still open here. A second showing must not attach Yes again, hence the
    // handler count of 1 and a single press to close.
    windows->ShowUniversalMessage("msg_not_installed");
    EXPECT_EQ(Text(), "No game");
    EXPECT_EQ(messageView->YesButton()->OnClick().RuntimeCount(), 1u);
    Click(*messageView->YesButton());
    EXPECT_FALSE(Shown(*popup));
}

TEST_F(UniversalMessageTest, TheTextIsTakenUnchangedAndSettingItDoesNotShowThePopup) {
    StartAtMenu();
    // Empty text, markup with a line break and 5000 characters must each come back exactly as
    // given: nothing is trimmed, escaped or cut.
    for (const std::string& text :
         std::vector<std::string>{"", "<b>two</b>\nlines", std::string(5000, 'x')}) {
        popup->SetMessage(text);
        EXPECT_EQ(Text(), text);
        EXPECT_FALSE(Shown(*popup));
    }
    popup->SetMessage("");
    popup->ShowDirectly();
    Click(*messageView->YesButton());
    EXPECT_FALSE(Shown(*popup)) << "an empty message still closes";
}

TEST_F(UniversalMessageTest, TheBackKeyLeavesThePopupUp) {
    // Escape is switched on for this page, so if the popup stays up, the cause is its lack of a
    // back target and not a key it ignores.
    popup->Object().GetComponent<UIPage>()->SetHideIsByEscape(true);
    StartAtMenu();
    windows->ShowUniversalMessage("file_saved");
    runtime.GetInput().PressKey(Engine::Key::Escape);
    Frames(1);
    EXPECT_TRUE(Shown(*popup)) << "it was never put on the record and has no back target";
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(UniversalMessageTest, YesIsAttachedOnlyWhileThePopupIsUp) {
    StartAtMenu();
    EXPECT_EQ(messageView->YesButton()->OnClick().RuntimeCount(), 0u);
    windows->ShowUniversalMessage("file_saved");
    EXPECT_EQ(messageView->YesButton()->OnClick().RuntimeCount(), 1u);
    // Closes without a press of Yes, which shows that detaching the handler belongs to hiding the
    // popup and not to the click.
    windows->HideUniversalMessage();
    EXPECT_EQ(messageView->YesButton()->OnClick().RuntimeCount(), 0u);
}

}  // namespace
}  // namespace Larkspur::UI::UniversalMessage
