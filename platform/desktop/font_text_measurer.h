#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/ui/text_measurer.h"
#include "platform/desktop/font_set.h"

namespace Larkspur::Platform::Desktop {

// The window's TextMeasurer: glyph advances of DejaVu Sans, measured once per character and
// style at a large reference size and scaled linearly, so a layout in canvas
// units is the same at every window size. The renderer places every glyph at the box this
// layout gives it, so what is drawn never drifts from what was measured (clicks on links and
// wrapping agree with the picture).
//
// Vertical metrics are fractions of the font size: a line is the face's line skip high and
// its baseline lies `Ascent` below the line's top. Main thread only.
class FontTextMeasurer final : public Engine::TextMeasurer {
public:
    // The fonts are shared with the renderer and must outlive the measurer.
    explicit FontTextMeasurer(FontSet& fonts);

    [[nodiscard]] float Advance(char32_t character, const Engine::GlyphStyle& style) const override;
    [[nodiscard]] float LineHeight(float fontSize) const override { return fontSize * lineSkip; }

    // Per unit of font size.
    [[nodiscard]] float Ascent() const { return ascent; }
    [[nodiscard]] float Descent() const { return descent; }

private:
    FontSet& fonts;
    mutable std::unordered_map<std::uint64_t, float> advances;  // per unit of font size
    float ascent = 0.93f;
    float descent = 0.24f;
    float lineSkip = 1.17f;
};

}  // namespace Larkspur::Platform::Desktop
