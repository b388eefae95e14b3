#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TextBoundaries;

// The editing rules of a one-line text field, apart from any drawing: the text, the caret
// and the selection, with every step taken by grapheme cluster (Backspace after "é" written
// as e and a combining accent removes both; the caret never stops inside a flag). Positions
// are code point offsets into Text(); the selection runs between Anchor() and Caret() (no
// selection when they are equal). `boundaries` must outlive this. Main thread only.
class TextEditing {
public:
    explicit TextEditing(const TextBoundaries& boundaries);

    [[nodiscard]] const std::u32string& Text() const { return text; }
    [[nodiscard]] int Caret() const { return caret; }
    [[nodiscard]] int Anchor() const { return anchor; }
    [[nodiscard]] bool HasSelection() const { return caret != anchor; }
    [[nodiscard]] int SelectionStart() const { return caret < anchor ? caret : anchor; }
    [[nodiscard]] int SelectionEnd() const { return caret < anchor ? anchor : caret; }
    [[nodiscard]] std::u32string SelectedText() const;

    // Replaces everything; the caret goes to the end. Characters beyond `maxLength` code
    // points are dropped (whole clusters).
    void SetText(std::u32string value);
    void SetMaxLength(int value) { maxLength = value; }

    // Replaces the selection (or inserts at the caret) with `value`, cut to what still fits
    // at a cluster boundary; line breaks and other control characters become spaces, as a
    // one-line field shows them. The caret goes after it.
    void Insert(std::u32string_view value);
    // Removes the selection, or the cluster before (after) the caret. False when nothing
    // changed.
    bool Backspace();
    bool Delete();

    // Moves the caret a cluster back or forward in reading order; `extend` keeps the anchor
    // (Shift). Without extend a selection collapses to its start or end.
    void MoveBack(bool extend);
    void MoveForward(bool extend);
    void MoveHome(bool extend);
    void MoveEnd(bool extend);
    void SelectAll();
    // The caret at the cluster boundary nearest `position`; `extend` keeps the anchor.
    void PlaceCaret(int position, bool extend);
    // Selects the word around `position` (a double click), or the run of spaces there.
    void SelectWordAt(int position);

private:
    [[nodiscard]] std::vector<int> Clusters() const;
    [[nodiscard]] int Snap(int position) const;
    void RemoveSelection();

    const TextBoundaries& boundaries;
    std::u32string text;
    int caret = 0;
    int anchor = 0;
    int maxLength = 256;
};

}  // namespace Engine
