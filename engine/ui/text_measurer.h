#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

#include "engine/ui/rich_text_markup.h"
#include "engine/ui/shaped_text.h"

namespace Engine {

// Shapes texts for layout, in canvas units. The window implements it with its fonts (and the
// headless program with the same fonts, so its screenshots draw what it laid out); tests
// and the headless console without pictures use the monospace measurer, so their layout
// never depends on the machine. The layout (text_layout.h) breaks and places what Shape
// returns; a renderer draws the glyphs the layout placed. Main thread only.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The text's clusters, glyphs, line-break opportunities and bidi levels (see
    // ShapedText). Every '\n' is a cluster of its own, without glyphs, with a mandatory break.
    // `language` is the locale code the text is written for ("ja"; empty when unknown): it
    // picks the forms that differ by language, such as Japanese or Chinese Han characters.
    [[nodiscard]] virtual ShapedText Shape(const RichTextMarkup& text,
                                           std::string_view language) const = 0;
    // The height of one line of text of `fontSize`.
    [[nodiscard]] virtual float LineHeight(float fontSize) const = 0;
    // How far below the top of a line of text of `fontSize` its baseline lies.
    [[nodiscard]] virtual float Ascent(float fontSize) const = 0;
    // Where `glyph` of `face` (as Shape numbered them) puts ink at `fontSize`, relative to its
    // pen on the baseline, y up; an empty box for a glyph without ink, nullopt when the
    // measurer has no glyphs to look at. For checks of what a layout shows.
    [[nodiscard]] virtual std::optional<Rect> GlyphInk(std::uint16_t face, std::uint32_t glyph,
                                                       float fontSize) const {
        (void)face;
        (void)glyph;
        (void)fontSize;
        return std::nullopt;
    }
};

// Every character is a cluster of its own that advances half its font size (bold and italic
// alike, line breaks nothing), without glyphs; a line may end after a space or a tab, and
// every text runs left to right. A line is 1.25 font sizes high. Both factors are exact in
// binary, so sums are exact too.
class MonospaceTextMeasurer final : public TextMeasurer {
public:
    [[nodiscard]] ShapedText Shape(const RichTextMarkup& text,
                                   std::string_view language) const override;
    [[nodiscard]] float LineHeight(float fontSize) const override { return fontSize * 1.25f; }
    [[nodiscard]] float Ascent(float fontSize) const override { return fontSize; }
};

}  // namespace Engine
