#pragma once

#include <string_view>
#include <vector>

namespace Engine {

// Where a text may be cut for editing: user-perceived characters (grapheme clusters: a
// letter and its marks, an emoji with its modifiers, a Hangul syllable of jamo) and words.
// The rules are Unicode's (UAX #29); the platform's finder knows them (libunibreak), the
// engine's own fallback below does not. Main thread only.
class TextBoundaries {
public:
    virtual ~TextBoundaries() = default;

    // The positions (code point offsets) where a grapheme cluster starts, in increasing order,
    // then text.size(): {0, ..., size}. An empty text gives {0}.
    [[nodiscard]] virtual std::vector<int> Graphemes(std::u32string_view text) const = 0;
    // The positions where words and the runs of spaces or punctuation between them start,
    // then text.size(): what a double click selects lies between two of them. Same form as
    // Graphemes.
    [[nodiscard]] virtual std::vector<int> Words(std::u32string_view text) const = 0;
};

// The engine's fallback, for tests and programs without the platform's finder: every code
// point is a cluster of its own, and words are runs of code points other than spaces and
// ASCII punctuation. Right for plain Latin, Cyrillic and Han text; wrong for combining marks
// and emoji sequences, which is why the window and the console bind the platform's finder.
class CodePointBoundaries final : public TextBoundaries {
public:
    [[nodiscard]] std::vector<int> Graphemes(std::u32string_view text) const override;
    [[nodiscard]] std::vector<int> Words(std::u32string_view text) const override;
};

}  // namespace Engine
