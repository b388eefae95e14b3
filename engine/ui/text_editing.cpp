/*
 * Edits a string of code points through a caret and an anchor, with stops found by the boundary
 * finder given at construction. Insertion and deletion meet in RemoveSelection(): Insert() runs it
 * first, while Backspace() and Delete() with nothing selected first stretch the selection over one
 * cluster. Boundaries are not cached but found afresh from the current text.
 */
#include "engine/ui/text_editing.h"

#include <algorithm>

#include "engine/text/text_boundaries.h"

namespace Engine {
namespace {

// Covers the C0 controls, DEL, the C1 controls and Unicode's line and paragraph separators; the
// no-break space U+00A0 is kept.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

}  // namespace

TextEditing::TextEditing(const TextBoundaries& finder) : boundaries(finder) {}

std::vector<int> TextEditing::Clusters() const {
    return boundaries.Graphemes(text);
}

int TextEditing::Snap(int position) const {
    const std::vector<int> clusters = Clusters();
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    int best = 0;
    for (const int at : clusters) {
        // Strictly nearer, so a tie goes to the earlier boundary: between 0 and 2, position 1
        // gives 0.
        if (std::abs(at - position) < std::abs(best - position)) {
            best = at;
        }
    }
    return best;
}

std::u32string TextEditing::SelectedText() const {
    return text.substr(static_cast<std::size_t>(SelectionStart()),
                       static_cast<std::size_t>(SelectionEnd() - SelectionStart()));
}

void TextEditing::SetText(std::u32string value) {
    text.clear();
    // Both go to zero before Insert(), whose RemoveSelection() could otherwise erase from an
    // offset past the end of the emptied text.
    caret = anchor = 0;
    Insert(value);
}

// With nothing selected this erases zero characters and leaves the caret where it is.
void TextEditing::RemoveSelection() {
    const int start = SelectionStart();
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(SelectionEnd() - start));
    caret = anchor = start;
}

void TextEditing::Insert(std::u32string_view value) {
    RemoveSelection();
    std::u32string piece(value);
    // One character for one, so the length stays; done before the cut, so clusters are found in
    // what is really inserted.
    std::replace_if(piece.begin(), piece.end(), IsControl, U' ');
    const int room = maxLength - static_cast<int>(text.size());
    if (room <= 0) {
        return;
    }
    if (static_cast<int>(piece.size()) > room) {
        // Cut at the last cluster boundary that fits, so no half of a cluster is typed.
        const std::vector<int> starts = boundaries.Graphemes(piece);
        // With room for 2 and a, e, combining accent (boundaries 0, 1, 3), upper_bound stops at 3
        // and the step back gives 1: only the a goes in.
        const auto fits = std::upper_bound(starts.begin(), starts.end(), room);
        piece.resize(static_cast<std::size_t>(*std::prev(fits)));
    }
    text.insert(static_cast<std::size_t>(caret), piece);
    caret = anchor = caret + static_cast<int>(piece.size());
}

bool TextEditing::Backspace() {
    if (!HasSelection()) {
        if (caret == 0) {
            return false;
        }
        MoveBack(true);
    }
    RemoveSelection();
    return true;
}

bool TextEditing::Delete() {
    if (!HasSelection()) {
        if (caret == static_cast<int>(text.size())) {
            return false;
        }
        MoveForward(true);
    }
    RemoveSelection();
    return true;
}

void TextEditing::MoveBack(bool extend) {
    if (HasSelection() && !extend) {
        caret = anchor = SelectionStart();
        return;
    }
    const std::vector<int> clusters = Clusters();
    // The last boundary before the caret: from 2 in 0, 2, 3, lower_bound finds 2 and the step back
    // gives 0.
    const auto at = std::lower_bound(clusters.begin(), clusters.end(), caret);
    caret = at == clusters.begin() ? 0 : *std::prev(at);
    if (!extend) {
        anchor = caret;
    }
}

void TextEditing::MoveForward(bool extend) {
    if (HasSelection() && !extend) {
        caret = anchor = SelectionEnd();
        return;
    }
    const std::vector<int> clusters = Clusters();
    const auto at = std::upper_bound(clusters.begin(), clusters.end(), caret);
    caret = at == clusters.end() ? static_cast<int>(text.size()) : *at;
    if (!extend) {
        anchor = caret;
    }
}

void TextEditing::MoveHome(bool extend) {
    caret = 0;
    if (!extend) {
        anchor = caret;
    }
}

void TextEditing::MoveEnd(bool extend) {
    caret = static_cast<int>(text.size());
    if (!extend) {
        anchor = caret;
    }
}

void TextEditing::SelectAll() {
    anchor = 0;
    caret = static_cast<int>(text.size());
}

void TextEditing::PlaceCaret(int position, bool extend) {
    caret = Snap(position);
    if (!extend) {
        anchor = caret;
    }
}

void TextEditing::SelectWordAt(int position) {
    const std::vector<int> words = boundaries.Words(text);
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    // The piece that holds the character at `position` (the one before it at the end).
    const int inside = position == static_cast<int>(text.size()) ? position - 1 : position;
    anchor = 0;
    caret = static_cast<int>(text.size());
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] <= inside && inside < words[i + 1]) {
            anchor = words[i];
            caret = words[i + 1];
            return;
        }
    }
}

}  // namespace Engine
