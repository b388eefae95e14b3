#pragma once

#include <hb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text_measurer.h"
#include "platform/desktop/font_set.h"

namespace Larkspur::Platform::Desktop {

// The window's TextMeasurer: every text is itemised into runs of one style, direction
// (FriBidi's levels), script and face of the fallback chain, and each run is shaped by
// HarfBuzz over the FontSet's FreeType faces, so kerning applies, Arabic letters join and
// Devanagari clusters form; lines may break where libunibreak allows. Shaping is unhinted at
// a large size and scaled linearly, so a layout in canvas units is the same at every window
// size, and the renderer draws exactly the glyphs at the places of that layout: what is drawn
// never drifts from what was measured (clicks on links and wrapping agree with the picture).
//
// Vertical metrics are the first family's, as fractions of the font size: a line is its line
// skip high and the baseline lies `Ascent` below the line's top. Main thread only.
class FontTextMeasurer final : public Engine::TextMeasurer {
public:
    // The fonts are shared with the renderer and must outlive the measurer.
    explicit FontTextMeasurer(FontSet& fonts);
    ~FontTextMeasurer() override;
    FontTextMeasurer(const FontTextMeasurer&) = delete;
    FontTextMeasurer& operator=(const FontTextMeasurer&) = delete;

    [[nodiscard]] Engine::ShapedText Shape(const Engine::RichTextMarkup& text,
                                           std::string_view language) const override;
    [[nodiscard]] float LineHeight(float fontSize) const override {
        return fontSize * fonts.LineSkip();
    }
    [[nodiscard]] float Ascent(float fontSize) const override { return fontSize * fonts.Ascent(); }
    // The glyph's outline box, unhinted, as the shaping font reads it.
    [[nodiscard]] std::optional<Engine::Rect> GlyphInk(std::uint16_t face, std::uint32_t glyph,
                                                       float fontSize) const override;

private:
    // Characters of one style, bidi level, script and face, shaped together.
    struct Run {
        std::size_t start = 0;
        std::size_t end = 0;
        int face = 0;
        std::uint8_t level = 0;
        hb_script_t script = HB_SCRIPT_COMMON;
        hb_language_t language = HB_LANGUAGE_INVALID;
    };

    [[nodiscard]] std::vector<int> ChooseFaces(const Engine::RichTextMarkup& text,
                                               FontSet::HanForms han) const;
    void ShapeRun(const std::u32string& shapeable, const Run& run, float fontSize,
                  Engine::ShapedText& shaped) const;

    FontSet& fonts;
    hb_buffer_t* buffer;  // reused by every run
};

}  // namespace Larkspur::Platform::Desktop
