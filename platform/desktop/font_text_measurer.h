#pragma once

#include <memory>

#include "engine/ui/text_measurer.h"
#include "platform/desktop/font_set.h"

struct hb_buffer_t;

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

    [[nodiscard]] Engine::ShapedText Shape(const Engine::RichTextMarkup& text) const override;
    [[nodiscard]] float LineHeight(float fontSize) const override {
        return fontSize * fonts.LineSkip();
    }
    [[nodiscard]] float Ascent(float fontSize) const override { return fontSize * fonts.Ascent(); }

    // Per unit of font size.
    [[nodiscard]] float Ascent() const { return fonts.Ascent(); }
    [[nodiscard]] float Descent() const { return fonts.Descent(); }

private:
    FontSet& fonts;
    hb_buffer_t* buffer;  // reused by every run
};

}  // namespace Larkspur::Platform::Desktop
