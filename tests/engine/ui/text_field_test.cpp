/*
 * Drives a text field frame by frame through queued keys, text and clicks, and checks its value,
 * what it shows and what it asks of the input method. The fixture builds the field's parts, hands
 * them over and starts the scene; the helpers then queue one input and run one frame, so each
 * expectation sees the state after that frame. Most tests focus the field first, because unfocused
 * it takes no text.
 */
#include "engine/ui/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/clipboard.h"
#include "engine/services/text_input_method.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

// What the field asked of the input method, in order.
class InputMethodLog final : public TextInputMethod {
public:
    void Start(const Rect&) override { calls.push_back("start"); }
    void Stop() override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

// A search field (with its text, placeholder, caret and clear button) above a button that
// stands for the rest of the screen; every frame can queue keys and text for the next.
class TextFieldTest : public Testing::UiFixture {
protected:
    // The order matters: the log is bound as the input method and the parts are handed to the
    // field before the scene starts. Caret and clear button begin inactive, so a test that sees
    // them shown knows the field did it. The last frame lets the field settle before a test
    // begins.
    TextFieldTest() {
        runtime.Services().BindInstance<TextInputMethod>(inputMethod);
        SceneObject& fieldObject = AddBox(canvasObject, "Field", {40, 1700, 1000, 120});
        fieldObject.AddComponent<Image>();
        SceneObject& textObject = AddBox(fieldObject, "Text", {20, 0, 800, 120});
        text = &textObject.AddComponent<RichText>();
        text->SetWordWrap(false);
        text->SetAlignment(TextAlignment::Left);
        SceneObject& caretObject = AddBox(textObject, "Caret", {0, 0, 4, 80});
        caretObject.AddComponent<Image>();
        caretObject.SetActive(false);
        SceneObject& placeholderObject = AddBox(fieldObject, "Placeholder", {20, 0, 800, 120});
        auto& placeholder = placeholderObject.AddComponent<RichText>();
        Button& clear = AddButton(fieldObject, "Clear", {880, 0, 120, 120});
        clear.Object().SetActive(false);
        field = &fieldObject.AddComponent<TextField>();
        field->textComponent = text;
        field->placeholder = &placeholder;
        field->caret = caretObject.GetComponent<Image>();
        field->clearButton = &clear;
        // The frame number is kept beside each value, so a test can tell a change made in the
        // frame of the input from one made a frame later.
        field->OnValueChanged().AddListener([this](const std::string& value) {
            changes.push_back(value);
            changedInFrame.push_back(runtime.GetTime().FrameCount());
        });
        AddButton(canvasObject, "Other", {40, 1400, 1000, 200});
        runtime.StartScene();
        Frames(1);
    }

    void Focus() {
        ui.focusNavigator.FocusOn(*field);
        Frames(1);
    }
    void Type(const std::string& value) {
        runtime.GetInput().QueueText({TextEvent::Kind::Commit, value, 0});
        Frames(1);
    }
    void Compose(const std::string& value, int caret) {
        runtime.GetInput().QueueText({TextEvent::Kind::Compose, value, caret});
        Frames(1);
    }
    void Press(Key key) {
        runtime.GetInput().PressKey(key);
        Frames(1);
    }
    // The path is relative to the field, as in "Text/Caret". It looks at the whole chain of
    // parents, so a part under an inactive object counts as hidden. The path must name an existing
    // object, since the result is used unchecked.
    [[nodiscard]] bool Shown(const char* path) {
        return Root().Find(std::string("Canvas/Field/") + path)->ActiveInHierarchy();
    }

    InputMethodLog inputMethod;
    TextField* field = nullptr;
    RichText* text = nullptr;
    std::vector<std::string> changes;
    std::vector<std::int64_t> changedInFrame;
};

TEST_F(TextFieldTest, RunsTheInputMethodOnlyWhileItHasTheFocus) {
    EXPECT_TRUE(inputMethod.calls.empty());
    Type("ignored");  // nothing is focused: the text goes nowhere
    EXPECT_EQ(field->Text(), "");
    Focus();
    EXPECT_EQ(inputMethod.calls, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(field->IsFocused());
    Press(Key::Tab);  // the first Tab shows the ring where the focus is
    Press(Key::Tab);
    // Comparing the whole list also shows that the input method was started and stopped just once
    // each.
    EXPECT_EQ(inputMethod.calls, (std::vector<std::string>{"start", "stop"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(TextFieldTest, TypedTextChangesTheValueInTheFrameItArrives) {
    Focus();
    Type("sky");
    ASSERT_EQ(changes, (std::vector<std::string>{"sky"}));
    EXPECT_EQ(changedInFrame.back(), runtime.GetTime().FrameCount());
    EXPECT_EQ(text->Text(), "sky");
    EXPECT_FALSE(Shown("Placeholder"));
    EXPECT_TRUE(Shown("Clear"));
    EXPECT_TRUE(Shown("Text/Caret"));
}

TEST_F(TextFieldTest, TypedMarkupIsShownAsTypedNeverAsTags) {
    Focus();
    Type("<b>x</b>");
    // VisibleText is what remains after the markup is parsed. Had the typed tags reached the
    // component as tags, only the x would be left here.
    EXPECT_EQ(text->VisibleText(), "<b>x</b>");
}

TEST_F(TextFieldTest, EscapeClearsTextAndIsTakenButOnAnEmptyFieldItIsLeftForTheBackKey) {
    Focus();
    Type("cabin");
    // The key is queued without the Press helper, because that would run the frame before the hook
    // below is in place.
    runtime.GetInput().PressKey(Key::Escape);
    // Starts as true so that a hook that never ran would fail the first check.
    bool escapeSeenAfter = true;
    // The hook looks at the key after the update, so it sees what the field left for others in the
    // same frame.
    const auto hook = runtime.AddHook(FrameHook::AfterUpdate, [&] {
        escapeSeenAfter = runtime.GetInput().GetKeyDown(Key::Escape);
    });
    Frames(1);
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(escapeSeenAfter);
    // The field is empty now and the hook is still registered, so this press must get past the
    // field.
    Press(Key::Escape);
    EXPECT_TRUE(escapeSeenAfter);
    // The hook refers to a local variable and must go before the test returns.
    runtime.RemoveHook(hook);
}

TEST_F(TextFieldTest, ACompositionShowsInPlaceAndOnlyTheCommitChangesTheValue) {
    Focus();
    Type("ab");
    // Moves the caret between a and b, so the composition has text on both sides of it.
    Press(Key::Left);
    Compose("きょ", 2);
    EXPECT_EQ(text->Text(), "aきょb");
    EXPECT_EQ(field->Text(), "ab");
    EXPECT_EQ(field->Composition(), "きょ");
    // While composing, Backspace is the input method's.
    Press(Key::Backspace);
    EXPECT_EQ(field->Text(), "ab");
    // The commit replaces the composition at the caret: a, the two committed characters, then b.
    Type("今日");
    EXPECT_EQ(field->Text(), "a今日b");
    EXPECT_EQ(field->Composition(), "");
    EXPECT_EQ(changes.back(), "a今日b");
}

TEST_F(TextFieldTest, CopyCutAndPasteGoThroughTheClipboard) {
    auto& clipboard = runtime.Services().Resolve<Clipboard>();
    Focus();
    Type("night sky");
    // Each press extends the selection one character to the left from the end, so three of them
    // select "sky".
    Press(Key::ShiftLeft);
    Press(Key::ShiftLeft);
    Press(Key::ShiftLeft);
    Press(Key::Copy);
    EXPECT_EQ(clipboard.Text(), "sky");
    Press(Key::Cut);
    // The space stays, as it was outside the selection; pasting at the start then gives "skynight
    // " with that space still last.
    EXPECT_EQ(field->Text(), "night ");
    Press(Key::Home);
    Press(Key::Paste);
    EXPECT_EQ(field->Text(), "skynight ");
    Press(Key::SelectAll);
    Press(Key::Delete);
    EXPECT_EQ(field->Text(), "");
}

TEST_F(TextFieldTest, TheClearButtonEmptiesTheFieldAndHidesItself) {
    Focus();
    Type("snail");
    Root().Find("Canvas/Field/Clear")->GetComponent<Button>()->Press();
    Frames(1);
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(changes.back(), "");
    EXPECT_FALSE(Shown("Clear"));
    EXPECT_TRUE(Shown("Placeholder"));
}

TEST_F(TextFieldTest, TheCaretBlinksOnTheGameClockWhileFocused) {
    Focus();
    EXPECT_TRUE(Shown("Text/Caret"));
    // Counts sixty frames to a second, and one more to get past the moment of the switch: an
    // interval of 0.5 would give 31 frames.
    Frames(static_cast<int>(TextField::BlinkSeconds * 60) + 1);
    EXPECT_FALSE(Shown("Text/Caret"));
    Type("a");  // typing shows it at once
    EXPECT_TRUE(Shown("Text/Caret"));
}

TEST_F(TextFieldTest, AClickPlacesTheCaretAndADoubleClickSelectsTheWord) {
    Focus();
    Type("glow worm");
    // The monospace measurer: a character is half the font size (36) wide, 18 units.
    const Vector2 onWorm{60 + 18 * 6.6f, 1760};
    // The text starts at 60, the field's 40 plus its own 20. A point 6.6 characters in is nearer
    // to the boundary after the seventh character than to the one before it, so the caret goes to
    // 7.
    ClickAt(onWorm);
    EXPECT_EQ(field->Editing().Caret(), 7);
    // The second click at the same point selects the word around it: "worm" begins after the five
    // characters of "glow " and ends at 9.
    ClickAt(onWorm);
    EXPECT_EQ(field->Editing().SelectionStart(), 5);
    EXPECT_EQ(field->Editing().SelectionEnd(), 9);
}

TEST_F(TextFieldTest, ATextLongerThanTheFieldShowsTheEndThatHoldsTheCaret) {
    text->SetFontSize(48);
    Focus();
    // The 40 characters the field takes, 24 units each, in a text 800 units wide: the caret at
    // the end is past its edge.
    Type(std::string(50, 'x'));
    EXPECT_EQ(field->Text().size(), 40U);
    EXPECT_EQ(text->Alignment(), TextAlignment::Right);
    // With the caret at the start, the start has to be in view, so the alignment turns back
    // although the text is still too long.
    Press(Key::Home);
    EXPECT_EQ(text->Alignment(), TextAlignment::Left);
    Press(Key::SelectAll);
    Press(Key::Backspace);
    // Five characters of 24 units take 120 of the 800, so the caret at the end is in view without
    // aligning right.
    Type("short");
    EXPECT_EQ(text->Alignment(), TextAlignment::Left);
}

}  // namespace
}  // namespace Engine
