#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/listener_list.h"
#include "engine/input/input.h"
#include "engine/routines/routine.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_editing.h"
#include "engine/ui/text_layout.h"

namespace Engine {

class Button;
class Clipboard;
class Image;
class RectTransform;
class RichText;
class TextBoundaries;
class TextInputMethod;

// A one-line text field, such as a search field. It takes typed text while it has the
// keyboard focus (a click on it, or Tab to it: it is a focus stop like any control), and only
// then runs the system's input method (TextInputMethod), whose composition it shows in place
// and underlined until it is committed. Editing goes by grapheme cluster (TextEditing):
// Backspace, Delete, Left and Right (in a right-to-left text Left goes on in reading order, as
// the arrow points), Home and End, Shift with those to select, Ctrl+A, Ctrl+C, Ctrl+X and
// Ctrl+V with the Clipboard; a press and drag selects, a double click selects a word. Escape
// on a field holding text clears it and is taken, so only an Escape on the empty field goes
// back. `clearButton` (shown while there is text) clears it too.
//
// It draws through scene objects: `textComponent` shows the text as typed (never as markup),
// `placeholder` shows while it is empty, and `caret`, `selection` and `compositionUnderline`
// are images the field places over the text (anchored at the lower-left corner of their
// parent, which is the text's object or one with the same rectangle: the selection goes
// behind the text, so that it does not hide it). The caret blinks while the field has the focus.
// Every change of the text invokes `onValueChanged` with the new text (UTF-8) at once, in the
// frame's input phase, so what listens can show its result in the same frame. Main thread only.
class TextField : public Selectable, public DragHandler {
public:
    static constexpr float BlinkSeconds = 0.5f;
    static constexpr double DoubleClickSeconds = 0.4;

    TextField();
    ~TextField() override;

    [[nodiscard]] std::string Text() const;
    // Replaces the text (the caret goes to the end) and notifies when it changed.
    void SetText(const std::string& value);  // after Awake
    void Clear() { SetText({}); }
    [[nodiscard]] ListenerList<std::string>& OnValueChanged() { return onValueChanged; }

    [[nodiscard]] bool IsFocused() const { return focused; }
    // The text being composed, shown at the caret but not yet part of Text().
    [[nodiscard]] std::string Composition() const;
    [[nodiscard]] const TextEditing& Editing() const { return *editing; }

    // A press only focuses the field (the navigator moves the focus here).
    void Press() override {}
    void OnFocusedInput(Input& input) override;
    void OnFocusChanged(bool value) override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void Reflect(Reflector& reflector) override;

    RichText* textComponent = nullptr;
    RichText* placeholder = nullptr;
    Image* caret = nullptr;
    Image* selection = nullptr;
    Image* compositionUnderline = nullptr;
    Button* clearButton = nullptr;
    int maxLength = 40;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyText(const TextEvent& event);
    // Keys the field understands; true when one changed the text.
    bool ApplyKeys(Input& input);
    void Changed(bool textChanged);
    void ShowState();
    void PlaceCaretAt(Vector2 screenPoint, bool extend);
    [[nodiscard]] bool RightToLeft();
    // A text longer than the field shows the end that holds the caret: it stays aligned at
    // its start while the caret lies within the field's width of it, and is aligned at its
    // end beyond. Texts up to twice the field's width show the caret wherever it is (the
    // length limit keeps them about that long).
    void KeepCaretInView(RectTransform& textRect, int caretIndex);
    // The caret's x, canvas units, while the field is empty.
    [[nodiscard]] float EmptyCaretX(RectTransform& textRect);
    void StartBlink();
    Routine Blink(std::uint64_t generation);

    const TextBoundaries* boundaries = nullptr;
    std::unique_ptr<TextBoundaries> ownBoundaries;  // when the program binds none
    Clipboard* clipboard = nullptr;
    TextInputMethod* inputMethod = nullptr;
    std::unique_ptr<TextEditing> editing;
    std::optional<TextAlignment> startAlignment;  // the text's authored alignment
    std::u32string composition;
    int compositionCaret = 0;
    ListenerList<std::string> onValueChanged;
    ListenerId clearListener = 0;
    bool focused = false;
    bool caretShown = false;
    bool inputStarted = false;
    std::uint64_t blinkGeneration = 0;
    double lastPressTime = -1;
};

}  // namespace Engine
