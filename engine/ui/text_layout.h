#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rich_text_markup.h"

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

struct TextLayoutLine {
    int firstCharacter = 0;
    int characterCount = 0;
    float width = 0;  // without trailing spaces
    float height = 0;
};

// Where every character of a text lies, in the coordinates of the area it was laid out in.
struct TextLayout {
    std::vector<Rect> characterBoxes;  // one per character; line breaks get zero-width boxes
    std::vector<TextLayoutLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // all lines
};

// Breaks the text into lines no wider than the area (at spaces; a word wider than the area
// breaks between characters; '\n' always breaks) when `wrap` is set, and places the lines in
// the area from the top by `alignment`. A line is as high as its tallest character; an empty
// line is one line of `fontSize`. Text that does not fit runs out of the area: it is laid out,
// not cut.
[[nodiscard]] TextLayout LayOutText(const RichTextMarkup& text, const TextMeasurer& measurer,
                                    float fontSize, const Rect& area, bool wrap,
                                    TextAlignment alignment);

}  // namespace Engine
