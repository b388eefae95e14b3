/*
 * Connects keyboard, input method, pointer and clipboard to a TextEditing object and shows the
 * result through scene objects. Awake() builds the editor; after that, input changes the text,
 * caret or composition, and ShowState() redraws everything from that state. The composition is
 * kept apart from the edited text and only joined to it for display, so indices into the shown
 * text differ from the editor's while composing. Focus decides when the input method runs and when
 * the caret blinks.
 */
#include "engine/ui/text_field.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/injection/container.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/services/clipboard.h"
#include "engine/services/text_input_method.h"
#include "engine/text/text_boundaries.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_caret.h"

namespace Engine {
namespace {

// Places an image child of the text's object over `box` (the text's canvas coordinates).
void Place(Image* image, const Rect& box, const Rect& textArea, bool shown) {
    if (image == nullptr) {
        return;
    }
    // ShowState() runs at every blink, so the active state is touched only when it differs.
    if (image->Object().ActiveSelf() != shown) {
        image->Object().SetActive(shown);
    }
    auto* rect = image->GetComponent<RectTransform>();
    // A hidden image keeps its old rectangle, so callers may pass an empty box when `shown` is
    // false.
    if (!shown || rect == nullptr) {
        return;
    }
    // With both anchors and the pivot at the parent's lower-left corner, the position is a plain
    // offset and the size delta is the size itself: a box at x 120 in an area starting at 100
    // lands at 20.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    // `box` comes from the laid-out text, which already stands mirrored in a layout read right
    // to left: mirroring it again would put the caret on the other side.
    rect->SetKeepLeftToRight(true);
    rect->SetAnchoredPosition({box.x - textArea.x, box.y - textArea.y});
    rect->SetSizeDelta({box.width, box.height});
}

// The same alignment at the other end of the line (the layout turns both round for a
// right-to-left paragraph).
TextAlignment EndAligned(TextAlignment start) {
    switch (start) {
        case TextAlignment::TopLeft:
            return TextAlignment::TopRight;
        case TextAlignment::Left:
            return TextAlignment::Right;
        case TextAlignment::BottomLeft:
            return TextAlignment::BottomRight;
        // Centred and end alignments come back unchanged, so KeepCaretInView() leaves such texts
        // as they are.
        default:
            return start;
    }
}

}  // namespace

// Defined here, where text_boundaries.h is included: `ownBoundaries` needs the complete
// TextBoundaries type to delete it, and the header only declares it.
TextField::TextField() = default;
TextField::~TextField() = default;

// Before Awake() there is no editor, and the text reads as empty.
std::string TextField::Text() const {
    return editing ? EncodeUtf8(editing->Text()) : std::string();
}

std::string TextField::Composition() const {
    return EncodeUtf8(composition);
}

void TextField::SetText(const std::string& value) {
    // A copy, since Text() returns a reference to the string about to change. Comparing after the
    // edit means a value that is cut back to the same text notifies nobody.
    const std::u32string before = editing->Text();
    composition.clear();
    editing->SetText(DecodeUtf8(value));
    Changed(editing->Text() != before);
}

void TextField::Awake() {
    Selectable::Awake();
    Container& container = GetRuntime().Services();
    boundaries = container.TryResolve<TextBoundaries>();
    // Without a bound service the field steps by code point. The finder must be settled before the
    // editor is made, because the editor keeps a reference to it; `ownBoundaries` is declared
    // ahead of `editing`, so it is destroyed after it.
    if (boundaries == nullptr) {
        ownBoundaries = std::make_unique<CodePointBoundaries>();
        boundaries = ownBoundaries.get();
    }
    clipboard = container.TryResolve<Clipboard>();
    inputMethod = container.TryResolve<TextInputMethod>();
    editing = std::make_unique<TextEditing>(*boundaries);
    // The field's own limit replaces the editor's default of 256. It is read once, here.
    editing->SetMaxLength(maxLength);
}

void TextField::Start() {
    Selectable::Start();
    if (clearButton != nullptr) {
        clearListener = clearButton->OnClick().AddListener([this] { Clear(); });
    }
    ShowState();
}

void TextField::OnEnable() {
    Selectable::OnEnable();
    if (textComponent != nullptr) {
        // Caret and selection offsets index the laid-out characters, so the text has to be laid
        // out just as typed.
        textComponent->SetRichText(false);
    }
    if (editing) {
        ShowState();
    }
}

void TextField::OnDisable() {
    Selectable::OnDisable();
    // Ends the composition, the input method and the blinking as a loss of focus does; a field
    // without focus returns at once.
    OnFocusChanged(false);
}

void TextField::OnDestroy() {
    Selectable::OnDestroy();
    // An id of 0 means Start() never added the listener.
    if (clearButton != nullptr && clearListener != 0) {
        clearButton->OnClick().RemoveListener(clearListener);
    }
}

void TextField::OnFocusChanged(bool value) {
    // A field that is not interactable cannot gain the focus, but a loss always goes through.
    value = value && IsInteractable();
    if (value == focused) {
        return;
    }
    focused = value;
    if (!focused) {
        // What was being composed is the input method's, not the text's: it goes with it.
        composition.clear();
    }
    // `inputStarted` pairs each Start() with one Stop().
    if (inputMethod != nullptr && focused != inputStarted) {
        inputStarted = focused;
        if (focused) {
            auto* rect = GetComponent<RectTransform>();
            inputMethod->Start(rect != nullptr ? rect->WorldRect() : Rect{});
        } else {
            inputMethod->Stop();
        }
    }
    // Comes before ShowState(), which reads the `caretShown` set here.
    StartBlink();
    ShowState();
}

// Restarts the blink with the caret visible. The new generation retires the routine already
// waiting: if it was started as 3 and the count is now 4, it ends at its next wake, so two
// routines never toggle the caret against each other. Without focus no new one starts.
void TextField::StartBlink() {
    ++blinkGeneration;
    caretShown = focused;
    if (focused) {
        StartRoutine(Blink(blinkGeneration), "TextField.Blink");
    }
}

Routine TextField::Blink(std::uint64_t generation) {
    while (true) {
        co_await WaitSeconds{BlinkSeconds};
        // Checked after the wait, since the focus or the generation may have changed during it.
        if (generation != blinkGeneration || !focused) {
            co_return;
        }
        caretShown = !caretShown;
        ShowState();
    }
}

void TextField::OnFocusedInput(Input& input) {
    bool textChanged = false;
    bool moved = false;
    for (const TextEvent& event : input.TextEvents()) {
        const std::u32string before = editing->Text();
        ApplyText(event);
        textChanged = textChanged || editing->Text() != before;
        // Set even when the text is the same, because a composition changes only what is shown and
        // still needs a redraw.
        moved = true;
    }
    const int caretBefore = editing->Caret();
    const int anchorBefore = editing->Anchor();
    // ApplyKeys() stands on the left of the || so that it runs even when typed text has already
    // changed something this frame.
    textChanged = ApplyKeys(input) || textChanged;
    moved = moved || caretBefore != editing->Caret() || anchorBefore != editing->Anchor();
    if (textChanged || moved) {
        StartBlink();  // the caret shows at once where it went
        // Called once after all events and keys, so listeners get one call with the frame's final
        // text.
        Changed(textChanged);
    }
}

void TextField::ApplyText(const TextEvent& event) {
    // Composed text leaves the editor alone: a selection it covers is removed only when a commit
    // reaches Insert(). An empty composition ends the composing state, which is recognised by
    // `composition` not being empty.
    if (event.kind == TextEvent::Kind::Compose) {
        composition = DecodeUtf8(event.text);
        // The caret counts code points within the composition, so it is held to the decoded
        // length, not the UTF-8 one.
        compositionCaret = std::clamp(event.caret, 0, static_cast<int>(composition.size()));
        return;
    }
    composition.clear();
    editing->Insert(DecodeUtf8(event.text));
}

bool TextField::ApplyKeys(Input& input) {
    // While the input method composes, the keys are its own (Backspace takes back a kana).
    if (!composition.empty()) {
        // Taken and dropped, so that they neither edit the committed text here nor act elsewhere.
        for (const Key key : {Key::Backspace, Key::Delete, Key::Left, Key::Right, Key::Return,
                              Key::Space, Key::Escape}) {
            (void)input.TakeKeyDown(key);
        }
        return false;
    }
    bool changed = false;
    // Left and Right point where the caret goes on the screen: in a right-to-left text the
    // left arrow goes on in reading order.
    const bool reversed = RightToLeft();
    // These step in reading order; `reversed` picks which one an arrow means. In a right-to-left
    // text with the caret at 3, Left runs `forward` and moves to a later offset.
    const auto back = [this](bool extend) { editing->MoveBack(extend); };
    const auto forward = [this](bool extend) { editing->MoveForward(extend); };
    if (input.TakeKeyDown(Key::Left)) {
        reversed ? forward(false) : back(false);
    }
    if (input.TakeKeyDown(Key::Right)) {
        reversed ? back(false) : forward(false);
    }
    if (input.TakeKeyDown(Key::ShiftLeft)) {
        reversed ? forward(true) : back(true);
    }
    if (input.TakeKeyDown(Key::ShiftRight)) {
        reversed ? back(true) : forward(true);
    }
    if (input.TakeKeyDown(Key::Home)) {
        editing->MoveHome(false);
    }
    if (input.TakeKeyDown(Key::End)) {
        editing->MoveEnd(false);
    }
    if (input.TakeKeyDown(Key::ShiftHome)) {
        editing->MoveHome(true);
    }
    if (input.TakeKeyDown(Key::ShiftEnd)) {
        editing->MoveEnd(true);
    }
    if (input.TakeKeyDown(Key::SelectAll)) {
        editing->SelectAll();
    }
    // Both keys are taken before the test, so they are used up even with nothing selected.
    const bool copy = input.TakeKeyDown(Key::Copy);
    const bool cut = input.TakeKeyDown(Key::Cut);
    if ((copy || cut) && editing->HasSelection() && clipboard != nullptr) {
        clipboard->SetText(EncodeUtf8(editing->SelectedText()));
        if (cut) {
            // A selection is known to exist here, so Backspace() removes exactly what was copied.
            changed = editing->Backspace();
        }
    }
    if (input.TakeKeyDown(Key::Paste) && clipboard != nullptr) {
        const std::u32string before = editing->Text();
        editing->Insert(DecodeUtf8(clipboard->Text()));
        // Pasting may change nothing, for example into a full field with no selection, so the
        // texts are compared.
        changed = changed || editing->Text() != before;
    }
    if (input.TakeKeyDown(Key::Backspace)) {
        // The edit comes first in the ||, or an earlier change in the same frame would skip it.
        changed = editing->Backspace() || changed;
    }
    if (input.TakeKeyDown(Key::Delete)) {
        changed = editing->Delete() || changed;
    }
    // Typed text arrives as text; the keys themselves press nothing while the field listens.
    (void)input.TakeKeyDown(Key::Space);
    (void)input.TakeKeyDown(Key::Return);
    // The text is tested first, so that an empty field does not take the key.
    if (!editing->Text().empty() && input.TakeKeyDown(Key::Escape)) {
        // Goes to the editor rather than through SetText(), which would notify listeners in
        // addition to the caller's own Changed().
        editing->SetText({});
        changed = true;
    }
    return changed;
}

void TextField::Changed(bool textChanged) {
    // Redraws before notifying, so listeners find the scene objects already showing the new text.
    ShowState();
    if (textChanged) {
        onValueChanged.Invoke(Text());
    }
}

bool TextField::RightToLeft() {
    if (textComponent == nullptr) {
        return false;
    }
    const ShapedText& shaped = textComponent->Shaped();
    // Judged by the first paragraph's level, where 1 is right to left. A text with no paragraphs
    // counts as left to right.
    return !shaped.paragraphLevels.empty() && shaped.paragraphLevels.front() == 1;
}

void TextField::KeepCaretInView(RectTransform& textRect, int caretIndex) {
    // Remembered on the first call only: later the component may hold the end alignment set below.
    if (startAlignment == std::nullopt) {
        startAlignment = textComponent->Alignment();
    }
    TextAlignment wanted = *startAlignment;
    const TextLayout& layout = textComponent->Layout();
    if (!layout.characterBoxes.empty()) {
        float left = layout.characterBoxes.front().x;
        float right = layout.characterBoxes.front().XMax();
        // Boxes follow character order, which in mixed-direction text is not left to right, so
        // both edges have to be searched for.
        for (const Rect& box : layout.characterBoxes) {
            left = std::min(left, box.x);
            right = std::max(right, box.XMax());
        }
        const float width = textRect.CanvasRect().width;
        const float caretX =
            CaretX(layout, textComponent->Shaped().levels, caretIndex, EmptyCaretX(textRect));
        // How far into the text the caret stands from where the text starts (its right edge
        // when it runs right to left).
        const float fromStart = RightToLeft() ? right - caretX : caretX - left;
        // In a field 300 wide with a text 500 wide, a caret 250 from the start keeps the authored
        // alignment and one at 350 switches to the other end. Both measures are relative to the
        // text, so the current alignment does not affect them.
        if (right - left > width && fromStart > width) {
            wanted = EndAligned(*startAlignment);
        }
    }
    if (textComponent->Alignment() != wanted) {
        textComponent->SetAlignment(wanted);
    }
}

float TextField::EmptyCaretX(RectTransform& textRect) {
    // Where typing starts: the right edge for a right-to-left text, and for any text while
    // the layout is mirrored (its lines then start at the right).
    const Rect area = textRect.CanvasRect();
    return RightToLeft() || textRect.Mirrored() ? area.XMax() : area.x;
}

void TextField::ShowState() {
    if (!editing) {
        return;
    }
    const std::u32string& text = editing->Text();
    const auto start = static_cast<std::size_t>(editing->SelectionStart());
    const auto end = static_cast<std::size_t>(editing->SelectionEnd());
    std::u32string shown = text;
    if (!composition.empty()) {
        // The composition stands in for the selection on screen only: "abcd" with "bc" selected
        // and "xy" composed shows "axyd" while the editor still holds "abcd".
        shown = text.substr(0, start) + composition + text.substr(end);
    }
    // The placeholder follows the shown text and the clear button the committed one, so composing
    // in an empty field hides both.
    if (placeholder != nullptr && placeholder->Object().ActiveSelf() != shown.empty()) {
        placeholder->Object().SetActive(shown.empty());
    }
    if (clearButton != nullptr && clearButton->Object().ActiveSelf() != !text.empty()) {
        clearButton->Object().SetActive(!text.empty());
    }
    if (textComponent == nullptr) {
        return;
    }
    textComponent->SetText(EncodeUtf8(shown));
    auto* rect = textComponent->GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    const bool composing = !composition.empty();
    // An index into the shown text: a composition starting at 1 with its own caret at 2 gives 3.
    const int caretIndex =
        composing ? static_cast<int>(start) + compositionCaret : editing->Caret();
    // May change the alignment and so move the characters, hence the layout is read only after it.
    KeepCaretInView(*rect, caretIndex);
    const Rect area = rect->CanvasRect();
    const TextLayout& layout = textComponent->Layout();
    const std::vector<std::uint8_t>& levels = textComponent->Shaped().levels;
    const float emptyX = EmptyCaretX(*rect);
    // The caret and selection take 70% of the area's height, centred: 70 units in an area of 100,
    // with 15 left above and below.
    const float lineHeight = area.height * 0.7f;
    const float lineY = area.y + (area.height - lineHeight) / 2;
    const auto column = [&](int index, float width) {
        return Rect{CaretX(layout, levels, index, emptyX), lineY, width, lineHeight};
    };
    Place(caret, column(caretIndex, 4), area, focused && caretShown);
    if (editing->HasSelection() && !composing) {
        const float a = CaretX(layout, levels, editing->SelectionStart(), emptyX);
        const float b = CaretX(layout, levels, editing->SelectionEnd(), emptyX);
        // In right-to-left text the start lies to the right of the end, so the left edge is the
        // smaller x and the width is the absolute difference.
        Place(selection, {std::min(a, b), lineY, std::abs(b - a), lineHeight}, area, true);
    } else {
        Place(selection, {}, area, false);
    }
    if (composing) {
        const auto first = static_cast<int>(start);
        const float a = CaretX(layout, levels, first, emptyX);
        const float b =
            CaretX(layout, levels, first + static_cast<int>(composition.size()), emptyX);
        // A strip 4 units high directly below the line box, since y grows upwards.
        Place(compositionUnderline, {std::min(a, b), lineY - 4, std::abs(b - a), 4}, area, true);
    } else {
        Place(compositionUnderline, {}, area, false);
    }
}

void TextField::PlaceCaretAt(Vector2 screenPoint, bool extend) {
    // While composing, the layout includes characters the editor does not have, so an index found
    // in it would not fit the editor's text.
    if (textComponent == nullptr || !composition.empty()) {
        return;
    }
    auto* rect = textComponent->GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    // Turns screen pixels into the layout's canvas units: at scale 2, a press at x 300 looks up
    // 150.
    const float scale = rect->ScaleFactor();
    const float emptyX = EmptyCaretX(*rect);
    editing->PlaceCaret(CaretIndexAt(textComponent->Layout(), textComponent->Shaped().levels,
                                     screenPoint.x / scale, emptyX),
                        extend);
}

void TextField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) {
        return;
    }
    const double now = GetRuntime().GetTime().RealtimeSinceStartup();
    // A negative `lastPressTime` means there is no earlier press to pair with.
    const bool doubleClick = lastPressTime >= 0 && now - lastPressTime <= DoubleClickSeconds;
    // A double click uses up both presses: with presses at 1.0, 1.3 and 1.5 seconds, the second
    // selects a word and the third counts as a single one.
    lastPressTime = doubleClick ? -1 : now;
    PlaceCaretAt(data.position, false);
    if (doubleClick) {
        // Starts from the caret the line above has just placed, so it must come after it.
        editing->SelectWordAt(editing->Caret());
    }
    StartBlink();
    ShowState();
}

void TextField::OnBeginDrag(const PointerEventData& data) {
    OnDrag(data);
}

void TextField::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) {
        // Extends from the anchor that OnPointerDown() set, so the selection runs from the press
        // to the pointer.
        PlaceCaretAt(data.position, true);
        ShowState();
    }
}

void TextField::OnEndDrag(const PointerEventData& data) {
    OnDrag(data);
}

// Lists the scene references, the length limit and the listeners; the typed text, composition and
// focus are run-time state and stay out.
void TextField::Reflect(Reflector& reflector) {
    Selectable::Reflect(reflector);
    reflector.Field("textComponent", textComponent);
    reflector.Field("placeholder", placeholder);
    reflector.Field("caret", caret);
    reflector.Field("selection", selection);
    reflector.Field("compositionUnderline", compositionUnderline);
    reflector.Field("clearButton", clearButton);
    reflector.Field("maxLength", maxLength);
    reflector.Listeners("onValueChanged", onValueChanged);
}

}  // namespace Engine
