#pragma once

#include "engine/core/math.h"
#include "engine/ui/rich_text_markup.h"

namespace Engine {

// Measures glyphs for layout, in canvas units. The window implements it with its fonts;
// headless runs and tests use the monospace measurer, so their layout never depends on the
// machine. The preferred sizes follow from the glyph measures through the one text layout
// (text_layout.h); a measurer may override them with a faster equivalent. Main thread only.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // How far the pen moves after `character` drawn in `style`.
    [[nodiscard]] virtual float Advance(char32_t character, const GlyphStyle& style) const = 0;
    // The height of one line of text of `fontSize`.
    [[nodiscard]] virtual float LineHeight(float fontSize) const = 0;

    // The width of the widest line when nothing wraps.
    [[nodiscard]] virtual float PreferredWidth(const RichTextMarkup& text, float fontSize) const;
    // The height of the text wrapped at `width` (a width of 0 or less wraps nothing).
    [[nodiscard]] virtual float PreferredHeight(const RichTextMarkup& text, float fontSize,
                                                float width) const;
};

// Every character advances half its font size (bold and italic alike, line breaks nothing);
// a line is 1.25 font sizes high. Both factors are exact in binary, so sums are exact too.
class MonospaceTextMeasurer final : public TextMeasurer {
public:
    [[nodiscard]] float Advance(char32_t character, const GlyphStyle& style) const override;
    [[nodiscard]] float LineHeight(float fontSize) const override { return fontSize * 1.25f; }
};

}  // namespace Engine
