#include "platform/desktop/font_text_measurer.h"

#include <SDL_ttf.h>

namespace Larkspur::Platform::Desktop {
namespace {

// Large enough that whole-pixel advances are within half a percent of the design widths.
constexpr int ReferenceSize = 256;

}  // namespace

FontTextMeasurer::FontTextMeasurer(FontSet& fontSet) : fonts(fontSet) {
    TTF_Font* regular = fonts.At(FontSet::Style::Regular, ReferenceSize);
    const auto size = static_cast<float>(ReferenceSize);
    ascent = static_cast<float>(TTF_FontAscent(regular)) / size;
    descent = static_cast<float>(-TTF_FontDescent(regular)) / size;
    lineSkip = static_cast<float>(TTF_FontLineSkip(regular)) / size;
}

float FontTextMeasurer::Advance(char32_t character, const Engine::GlyphStyle& style) const {
    if (character == U'\n') {
        return 0;
    }
    const FontSet::Style face = FontSet::StyleOf(style.bold, style.italic);
    const std::uint64_t key =
        static_cast<std::uint64_t>(character) | (static_cast<std::uint64_t>(face) << 32);
    auto found = advances.find(key);
    if (found == advances.end()) {
        int advance = 0;
        // A character the face lacks is drawn as its missing-glyph box, which has an advance.
        if (TTF_GlyphMetrics32(fonts.At(face, ReferenceSize), static_cast<Uint32>(character),
                               nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
            advance = ReferenceSize / 2;
        }
        found = advances.emplace(key, static_cast<float>(advance) / ReferenceSize).first;
    }
    return found->second * style.size;
}

}  // namespace Larkspur::Platform::Desktop
