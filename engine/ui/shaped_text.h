#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Whether a line may end after a character.
enum class LineBreak : std::uint8_t { Never, Allowed, Mandatory };

// One glyph of a shaped text, in canvas units at its character's font size. The glyph and
// face numbers belong to the measurer that shaped it (a renderer sharing its fonts draws
// them); the layout only places glyphs, it never looks inside them.
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint16_t face = 0;
    float advance = 0;
    float xOffset = 0;
    float yOffset = 0;
};

// Characters that shape into glyphs together (a letter and its marks, a ligature, a
// Devanagari conjunct): a line never breaks inside one, and the layout moves it whole.
struct ShapedCluster {
    int firstCharacter = 0;
    int characterCount = 0;
    int firstGlyph = 0;  // its glyphs, in left-to-right drawing order
    int glyphCount = 0;
    float advance = 0;
};

// A text as its measurer shaped it, in logical (reading) order: what the layout needs to
// break it into lines and put each line in its visual order. Shaping depends on the
// characters and their styles only, never on the area, so one result serves every width
// the text is laid out at, and the very glyphs measured are the glyphs drawn.
struct ShapedText {
    std::vector<ShapedCluster> clusters;  // every character in exactly one, in order
    std::vector<ShapedGlyph> glyphs;
    std::vector<LineBreak> breaks;              // per character: may a line end after it
    std::vector<std::uint8_t> levels;           // per character: bidi level, odd is right to left
    std::vector<std::uint8_t> paragraphLevels;  // per paragraph (ended by '\n'): 0 or 1
};

}  // namespace Engine
