/*
 * Opens the fonts of a fallback chain, picks a face for a character and rasterises glyphs. Faces
 * go by number, family times four plus style, and are opened through FreeType when first needed.
 * FaceFor and HanFaceFor give the number that ShapingFont and Render take. Shaping and drawing
 * share one FreeType face with a size object apiece, and Render has to leave the shaping size
 * active.
 */
#include "platform/desktop/font_set.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include <hb-ft.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/log.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Bit 0 of a style is bold and bit 1 italic, in the order of FontFamilyFiles. Face numbers are
// built on this count.
constexpr int StyleCount = 4;

std::string CodePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The file a style falls back to when its family has none: bold italic to bold, italic and
// bold to regular.
int NearestStyle(const FontSet::Family& family, int style) {
    // Style 3 tries 1 and then 0; style 2 goes straight to 0. It stops at 0 even when that path is
    // empty, which Open then reports.
    while (family.files[static_cast<std::size_t>(style)].path.empty() && style != 0) {
        style = style == 3 ? 1 : 0;
    }
    return style;
}

// One line: the family and where it comes from, and the file when there was one to open.
std::string CannotOpen(const FontSet::Family& family, const std::filesystem::path& file) {
    if (file.empty()) {
        return "No font of the family " + family.name +
               " is installed (fontconfig lists none); it comes with the Debian package " +
               family.package;
    }
    return "The font " + file.string() + " cannot be opened; " + family.name +
           " comes with the Debian package " + family.package;
}

}  // namespace

// The order is the preference: FaceFor takes the first family that has a character, except that
// families listing the character's range are asked before the others.
std::vector<FontSet::Family> FontSet::DefaultChain() {
    // In today's order; the CJK collection's three regional faces are families of their own
    // to fontconfig.
    std::vector<Family> chain = {
        {"DejaVu Sans", "fonts-dejavu-core", {}, HanForms::Any, {}},
        {"Noto Sans Arabic",
         "fonts-noto-core",
         {},
         HanForms::Any,
         {{0x0600, 0x06FF},
          {0x0750, 0x077F},
          {0x08A0, 0x08FF},
          {0xFB50, 0xFDFF},
          {0xFE70, 0xFEFF}}},
        {"Noto Sans Devanagari",
         "fonts-noto-core",
         {},
         HanForms::Any,
         {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}}},
        {"Noto Sans CJK SC", "fonts-noto-cjk", {}, HanForms::SimplifiedChinese, {}},
        {"Noto Sans CJK JP", "fonts-noto-cjk", {}, HanForms::Japanese, {}},
        {"Noto Sans CJK KR", "fonts-noto-cjk", {}, HanForms::Korean, {}},
    };
    std::vector<std::string> names;
    for (const Family& family : chain) {
        names.push_back(family.name);
    }
    const std::vector<FontFamilyFiles> found = FindFontFamilies(names);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        chain[i].files = found[i];
    }
    return chain;
}

// Lays out four faces per family, whether or not files exist, so that a number can be computed
// without a search. The chain must hold at least one family, as its regular face is opened here.
FontSet::FontSet(Engine::Log* logTo, std::vector<Family> chain)
    : log(logTo), families(std::move(chain)) {
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("FreeType cannot start");
    }
    for (std::size_t f = 0; f < families.size(); ++f) {
        for (int style = 0; style < StyleCount; ++style) {
            const int from = NearestStyle(families[f], style);
            Face face;
            const FontFile& file = families[f].files[static_cast<std::size_t>(from)];
            face.file = file.path;
            face.collectionIndex = file.index;
            face.family = f;
            // Slanted by Render when an italic style got an upright file: style 3 from file 1 is,
            // style 3 from file 3 is not. A missing bold is drawn with the regular file as it
            // stands.
            face.slanted = (style & 2) != 0 && (from & 2) == 0;
            faces.push_back(face);
        }
    }
    // The first face is needed by the first frame anyway: a missing font fails at start.
    FT_Face regular = Open(PrimaryFace(Style::Regular));
    if (regular == nullptr) {
        // No destructor runs for a constructor that throws: the library (and every face it
        // opened) goes here.
        FT_Done_FreeType(library);
        throw std::runtime_error(CannotOpen(families.front(), faces.front().file));
    }
    // Kept as fractions of the em, to be multiplied by a text size: an ascender of 1900 in an em
    // of 2000 gives 0.95.
    const auto em = static_cast<float>(regular->units_per_EM);
    ascent = static_cast<float>(regular->ascender) / em;
    lineSkip = static_cast<float>(regular->height) / em;
}

// Faces go before the library, because FT_Done_FreeType would free those still open and leave the
// pointers here dangling.
FontSet::~FontSet() {
    for (Face& face : faces) {
        if (face.shaping != nullptr) {
            hb_font_destroy(face.shaping);  // releases its reference to the FreeType face
        }
        if (face.face != nullptr) {
            FT_Done_Face(face.face);
        }
    }
    FT_Done_FreeType(library);
}

FT_Face FontSet::Open(int number) {
    Face& face = faces[static_cast<std::size_t>(number)];
    // One attempt per face: a failure is remembered as null and the file is not tried again.
    if (face.tried) {
        return face.face;
    }
    face.tried = true;
    FT_Face opened = nullptr;
    if (face.file.empty() ||
        FT_New_Face(library, face.file.c_str(), face.collectionIndex, &opened) != 0) {
        const Family& family = families[face.family];
        // One warning per family, though up to four of its styles may fail.
        if (log != nullptr && reportedFamilies.insert(family.name).second) {
            log->Warning(CannotOpen(family, face.file));
        }
        return nullptr;
    }
    // The face's own size is the shaping size for good; drawing switches to a size of its own
    // and back, so HarfBuzz always reads the same unhinted, linear advances.
    FT_Set_Char_Size(opened, 0, ShapingPixels * 64, 72, 72);
    FT_New_Size(opened, &face.drawingSize);
    face.face = opened;
    // Made after the size is set, since HarfBuzz takes its scale from the face's size at this
    // moment.
    face.shaping = hb_ft_font_create_referenced(opened);
    hb_ft_font_set_load_flags(face.shaping, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    return opened;
}

bool FontSet::Has(int number, char32_t character) {
    FT_Face face = Open(number);
    // Glyph 0 is the font's "missing" box, so it counts as not having the character.
    return face != nullptr && FT_Get_Char_Index(face, character) != 0;
}

int FontSet::FaceFor(char32_t character, Style style, HanForms han) {
    // The character fills the low 32 bits, the style bits 32 and 33, the Han forms those from 34
    // on. U+0041 in style 1 with forms of value 0 gives 0x100000041.
    const std::uint64_t key = static_cast<std::uint64_t>(character) |
                              static_cast<std::uint64_t>(style) << 32 |
                              static_cast<std::uint64_t>(han) << 34;
    if (const auto found = chosen.find(key); found != chosen.end()) {
        return found->second;
    }
    const auto owned = [character](const Family& family) {
        return std::any_of(family.owns.begin(), family.owns.end(), [character](const auto& range) {
            return character >= range.first && character <= range.second;
        });
    };
    int pick = -1;
    // Owners of the character's range first, then the whole chain. The test of `pick` in the inner
    // loop also makes the second pass end at once after a hit in the first.
    for (const bool owners : {true, false}) {
        for (std::size_t f = 0; f < families.size() && pick < 0; ++f) {
            const HanForms forms = families[f].han;
            // Regional families are passed over when the text asks for another region's forms;
            // text with no preference may use them all, in chain order.
            if ((owners && !owned(families[f])) ||
                (forms != HanForms::Any && han != HanForms::Any && forms != han)) {
                continue;
            }
            const int number = static_cast<int>(f) * StyleCount + static_cast<int>(style);
            if (Has(number, character)) {
                pick = number;
            }
        }
    }
    if (pick < 0) {
        if (log != nullptr && reportedMissing.insert(character).second) {
            log->Warning("No font has the character " + CodePoint(character) +
                         "; it shows as a box");
        }
        // The fallback is cached like a real find, so a missing character does not search the
        // chain again.
        pick = PrimaryFace(style);
    }
    chosen.emplace(key, pick);
    return pick;
}

int FontSet::HanFaceFor(char32_t character, Style style, HanForms han) {
    for (std::size_t f = 0; f < families.size(); ++f) {
        const HanForms forms = families[f].han;
        if (forms == HanForms::Any || (han != HanForms::Any && forms != han)) {
            continue;
        }
        const int number = static_cast<int>(f) * StyleCount + static_cast<int>(style);
        // The first regional family that suits decides, with no search beyond it: -1 tells the
        // caller that it lacks the character or cannot be opened.
        return Has(number, character) ? number : -1;
    }
    return -1;
}

hb_font_t* FontSet::ShapingFont(int number) {
    Open(number);
    // Null when the face could not be opened.
    return faces[static_cast<std::size_t>(number)].shaping;
}

bool FontSet::Render(int number, std::uint32_t glyph, int pixelSize64, int shift64, Bitmap& out) {
    FT_Face face = Open(number);
    if (face == nullptr) {
        return false;
    }
    Face& slot = faces[static_cast<std::size_t>(number)];
    // Remembered to be put back at the end, on failure too; otherwise HarfBuzz would measure the
    // next text at the drawing size.
    FT_Size shapingSize = face->size;
    FT_Activate_Size(slot.drawingSize);
    // Sizes are in 64ths of a pixel, so 1024 is 16 pixels; at 72 dpi a point is a pixel. A
    // repeated size skips the call.
    if (slot.drawingSize64 != pixelSize64) {
        FT_Set_Char_Size(face, 0, pixelSize64, 72, 72);
        slot.drawingSize64 = pixelSize64;
    }
    // A shift of 16 moves the outline a quarter pixel to the right before it is rasterised. The
    // transform stays with the face, so it is cleared straight after the load.
    FT_Vector shift{shift64, 0};
    FT_Set_Transform(face, nullptr, &shift);
    bool rendered = FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT) == 0;
    FT_Set_Transform(face, nullptr, nullptr);
    if (rendered) {
        // Slanting works on the outline, so it comes before the rendering to pixels.
        if (slot.slanted) {
            FT_GlyphSlot_Oblique(face->glyph);
        }
        rendered = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) == 0;
    }
    if (rendered) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        out.width = static_cast<int>(bitmap.width);
        out.height = static_cast<int>(bitmap.rows);
        out.left = face->glyph->bitmap_left;
        out.top = face->glyph->bitmap_top;
        out.coverage.resize(static_cast<std::size_t>(out.width) *
                            static_cast<std::size_t>(out.height));
        // Rows in FreeType's bitmap lie `pitch` bytes apart, which may be more than the width,
        // while `coverage` is packed tight. A space has no pixels and leaves it empty.
        for (int y = 0; y < out.height; ++y) {
            const unsigned char* row =
                bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            std::copy(row, row + out.width,
                      out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
        }
    }
    FT_Activate_Size(shapingSize);
    return rendered;
}

}  // namespace Larkspur::Platform::Desktop
