#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/desktop/font_lookup.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_SizeRec_;
struct hb_font_t;

namespace Engine {
class Log;
}  // namespace Engine

namespace Larkspur::Platform::Desktop {

// The UI's typefaces: a fallback chain of families, found through fontconfig, DejaVu Sans
// first (Latin, Cyrillic, Greek, Vietnamese: the look of the app), then Noto Sans Arabic,
// Noto Sans Devanagari and Noto Sans CJK. A character is drawn by the first family of the
// chain that has it, except that a script's own family comes first for its script (DejaVu
// has some Arabic forms, Noto Sans Arabic the whole script). The faces are FreeType's, and the very
// same faces shape (HarfBuzz over FreeType) and draw, so glyph numbers and advances agree by
// construction.
//
// Faces are numbered once (family and style) and open on first use: opening a CJK collection
// costs milliseconds that a Latin screen should not wait for. The first family must open
// (the constructor throws std::runtime_error naming the family, or its file, and its package); a
// fallback family that cannot open is logged once and skipped, so its characters become missing
// glyphs. A character no family has is logged once per code point ("No font has the
// character U+XXXX; it shows as a box"). Main thread.
class FontSet {
public:
    enum class Style { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };
    // Which regional forms the Han characters of a text take (Noto CJK holds one face each).
    enum class HanForms { SimplifiedChinese = 0, Japanese = 1, Korean = 2, Any = 3 };

    struct Family {
        std::string name;
        std::string package;  // the Debian package with the files, for the message
        // By Style; an empty path: the nearest style's face, slanted when it lacks italic.
        FontFamilyFiles files;
        HanForms han = HanForms::Any;  // a CJK face serves only texts wanting its forms
        // Characters this family draws before any family earlier in the chain, when it has
        // them: its script's own design over the first family's few forms of it.
        std::vector<std::pair<char32_t, char32_t>> owns;
    };

    // A rendered glyph: 8-bit coverage rows, `left` and `top` from the pen on the baseline.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<std::uint8_t> coverage;
    };

    explicit FontSet(Engine::Log* log = nullptr, std::vector<Family> chain = DefaultChain());
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face that draws `character` in `style` for a text wanting `han` forms: the first of
    // the chain that has it, else (logged once) the first family's, which draws its box.
    [[nodiscard]] int FaceFor(char32_t character, Style style, HanForms han);
    // The face of the CJK family for `han` forms (the first CJK family for Any) in `style`,
    // when it has `character`; -1 otherwise.
    [[nodiscard]] int HanFaceFor(char32_t character, Style style, HanForms han);
    [[nodiscard]] bool Has(int face, char32_t character);
    // The first family's face of `style`, which is always there.
    [[nodiscard]] static int PrimaryFace(Style style) { return static_cast<int>(style); }

    // HarfBuzz's font over the face, unhinted, `ShapingUnitsPerEm` units to the em; null
    // when the face cannot open.
    [[nodiscard]] hb_font_t* ShapingFont(int face);
    // Renders one glyph of the face at `pixelSize64` (1/64 pixels to the em) with its pen
    // `shift64` 1/64 pixels right of a whole pixel, light hinting.
    [[nodiscard]] bool Render(int face, std::uint32_t glyph, int pixelSize64, int shift64,
                              Bitmap& out);

    // The first family's vertical metrics, per unit of font size.
    [[nodiscard]] float Ascent() const { return ascent; }
    [[nodiscard]] float LineSkip() const { return lineSkip; }

    [[nodiscard]] static Style StyleOf(bool bold, bool italic) {
        return static_cast<Style>((bold ? 1 : 0) + (italic ? 2 : 0));
    }
    [[nodiscard]] static std::vector<Family> DefaultChain();

    static constexpr int ShapingPixels = 1024;
    static constexpr float ShapingUnitsPerEm = ShapingPixels * 64.0f;

private:
    struct Face {
        std::filesystem::path file;
        int collectionIndex = 0;
        std::size_t family = 0;
        bool slanted = false;  // italic made from an upright face
        bool tried = false;
        FT_FaceRec_* face = nullptr;
        FT_SizeRec_* drawingSize = nullptr;  // the face's own size stays the shaping size
        int drawingSize64 = 0;
        hb_font_t* shaping = nullptr;
    };

    FT_FaceRec_* Open(int face);

    Engine::Log* log;
    std::vector<Family> families;
    FT_LibraryRec_* library = nullptr;
    std::vector<Face> faces;  // family * 4 + style
    std::unordered_map<std::uint64_t, int> chosen;
    std::unordered_set<char32_t> reportedMissing;
    std::unordered_set<std::string> reportedFamilies;  // by name: a collection is several
    float ascent = 0.93f;
    float lineSkip = 1.17f;
};

}  // namespace Larkspur::Platform::Desktop
