#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rich_text_markup.h"
#include "engine/ui/shaped_text.h"

namespace Engine {

class TextMeasurer;

enum class TextAlignment {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

// The alignment seen in a mirror: left and right swap, the vertical part stays.
[[nodiscard]] constexpr TextAlignment MirroredAlignment(TextAlignment alignment) {
    const int value = static_cast<int>(alignment);
    const int row = value / 3;
    const int column = value % 3;
    return static_cast<TextAlignment>(row * 3 + (2 - column));
}

struct TextLayoutLine {
    int firstCharacter = 0;
    int characterCount = 0;
    int firstCluster = 0;  // of the shaped text
    int clusterCount = 0;
    float width = 0;  // without trailing spaces
    float height = 0;
    float baseline = 0;        // in the area's coordinates, once placed
    bool rightToLeft = false;  // its paragraph's direction
};

// A glyph where it is drawn: its pen position on the baseline, in the coordinates of the
// area; its size and colour are its character's style.
struct PlacedGlyph {
    std::uint32_t glyph = 0;
    std::uint16_t face = 0;
    int character = 0;
    Vector2 origin;
};

// Where every character and glyph of a text lies, in the coordinates of the area it was laid
// out in.
struct TextLayout {
    std::vector<Rect> characterBoxes;  // one per character; line breaks get zero-width boxes
    std::vector<TextLayoutLine> lines;
    std::vector<PlacedGlyph> glyphs;  // in drawing order
    float width = 0;                  // the widest line
    float height = 0;                 // all lines
};

// The room a text takes: its widest line and the height of all its lines.
struct TextExtent {
    float width = 0;
    float height = 0;
};

// Breaks the shaped text into lines no wider than the area when `wrap` is set (where the
// measurer allows a break; a word wider than the area breaks between clusters; '\n' always
// breaks), puts every line in visual order by its bidi levels, and places the lines in the
// area from the top by `alignment`. A right-to-left paragraph aligned left is aligned right:
// left there means where reading starts. A line is as high as its tallest character; an
// empty line is one line of `fontSize`. Text that does not fit runs out of the area: it is
// laid out, not cut. `shaped` must be `measurer.Shape(text)`.
[[nodiscard]] TextLayout LayOutText(const RichTextMarkup& text, const ShapedText& shaped,
                                    const TextMeasurer& measurer, float fontSize, const Rect& area,
                                    bool wrap, TextAlignment alignment);
// The same for a text shaped just for this layout, in no particular language.
[[nodiscard]] TextLayout LayOutText(const RichTextMarkup& text, const TextMeasurer& measurer,
                                    float fontSize, const Rect& area, bool wrap,
                                    TextAlignment alignment);

// Moves a layout by `offset`, as if it had been laid out in its area moved by that much: a
// text whose rectangle only moved (a list scrolled) keeps its lines and glyphs.
void MoveTextLayout(TextLayout& layout, Vector2 offset);

// The lines LayOutText would make at `width` (0 or less wraps nothing), without placing them.
[[nodiscard]] TextExtent MeasureText(const RichTextMarkup& text, const ShapedText& shaped,
                                     const TextMeasurer& measurer, float fontSize, float width);

}  // namespace Engine
