#include "platform/desktop/font_text_measurer.h"

#include <hb.h>

#include <algorithm>

#include "platform/desktop/bidi_levels.h"
#include "platform/desktop/line_breaks.h"

namespace Larkspur::Platform::Desktop {
namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// Characters that take the face of the text around them rather than choosing one: spaces,
// joiners, bidi marks and variation selectors are drawn (or hidden) by whichever face the
// run has.
bool FollowsItsRun(char32_t c) {
    return IsControl(c) || c == U' ' || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// A character of unknown script counts as common too, so it does not split a run by script.
bool IsCommon(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
           script == HB_SCRIPT_UNKNOWN;
}

// Punctuation that Chinese and Japanese share with Latin text but set at the width of their
// own characters: quotation marks, the ellipsis, the em dash.
bool IsSharedWithHan(char32_t c) {
    return (c >= 0x2018 && c <= 0x201F) || c == 0x2026 || c == 0x2014;
}

bool IsHanScript(hb_script_t script) {
    return script == HB_SCRIPT_HAN || script == HB_SCRIPT_HIRAGANA ||
           script == HB_SCRIPT_KATAKANA || script == HB_SCRIPT_BOPOMOFO;
}

// Whether the nearest character of a script of its own before or after `at` is Han, kana or
// bopomofo: punctuation and spaces between count for nothing.
bool NextToHan(const std::u32string& text, std::size_t at, hb_unicode_funcs_t* unicode) {
    for (const int step : {-1, 1}) {
        for (auto i = static_cast<std::ptrdiff_t>(at) + step;
             i >= 0 && i < static_cast<std::ptrdiff_t>(text.size()); i += step) {
            const hb_script_t script =
                hb_unicode_script(unicode, text[static_cast<std::size_t>(i)]);
            if (!IsCommon(script)) {
                if (IsHanScript(script)) {
                    return true;
                }
                break;
            }
        }
    }
    return false;
}

// The regional forms a text's Han characters should take: Japanese beside kana, Korean
// beside Hangul, else those of the text's language, else Simplified Chinese.
FontSet::HanForms HanFormsOf(const std::u32string& text, std::string_view language) {
    // The first kana or Hangul character decides for the whole text, including Han characters
    // before it, and it outweighs the language: Han text followed by one kana takes the Japanese
    // forms even when the language is "ko".
    for (const char32_t c : text) {
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) {
            return FontSet::HanForms::Japanese;
        }
        if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
            (c >= 0x3130 && c <= 0x318F)) {
            return FontSet::HanForms::Korean;
        }
    }
    // Only the prefix is compared, so "ja-JP" counts as well; an empty language falls through to
    // the default.
    if (language.starts_with("ja")) {
        return FontSet::HanForms::Japanese;
    }
    if (language.starts_with("ko")) {
        return FontSet::HanForms::Korean;
    }
    return FontSet::HanForms::SimplifiedChinese;
}

// Script per character for HarfBuzz: common and inherited characters (spaces, digits,
// punctuation, marks) belong to the script before them, or after them at the start.
std::vector<hb_script_t> ScriptsOf(const std::u32string& text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
    hb_script_t last = HB_SCRIPT_COMMON;
    // For "1 a" followed by a Cyrillic letter this gives common, common, Latin, Cyrillic; the two
    // leading entries are filled in below.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, text[i]);
        if (!IsCommon(script)) {
            last = script;
        }
        scripts[i] = last;
    }
    // Once `last` holds a real script it never goes back to common, so only the start of the text
    // can still be common. A text such as "123" has no real script and stays common throughout.
    const auto firstReal = std::find_if(scripts.begin(), scripts.end(),
                                        [](hb_script_t s) { return s != HB_SCRIPT_COMMON; });
    if (firstReal != scripts.end()) {
        std::fill(scripts.begin(), firstReal, *firstReal);
    }
    return scripts;
}

}  // namespace

// The measurer owns the buffer. Shape is const but rewrites the buffer's contents, so two calls
// must not overlap.
FontTextMeasurer::FontTextMeasurer(FontSet& fontSet) : fonts(fontSet), buffer(hb_buffer_create()) {}

FontTextMeasurer::~FontTextMeasurer() {
    hb_buffer_destroy(buffer);
}

std::vector<int> FontTextMeasurer::ChooseFaces(const Engine::RichTextMarkup& text,
                                               FontSet::HanForms hanForms) const {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    const std::size_t count = text.characters.size();
    std::vector<int> faces(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Engine::GlyphStyle& style = text.styles[i];
        const FontSet::Style face = FontSet::StyleOf(style.bold, style.italic);
        const char32_t c = text.characters[i];
        const bool sameStyle =
            i > 0 && FontSet::StyleOf(text.styles[i - 1].bold, text.styles[i - 1].italic) == face;
        // A quote beside Han is theirs, whatever face the text before it has.
        const int hanFace = IsSharedWithHan(c) && NextToHan(text.characters, i, unicode)
                                ? fonts.HanFaceFor(c, face, hanForms)
                                : -1;
        if (FollowsItsRun(c)) {
            faces[i] = sameStyle ? faces[i - 1] : FontSet::PrimaryFace(face);
        } else if (hanFace >= 0) {
            faces[i] = hanFace;
        } else if (sameStyle && IsCommon(hb_unicode_script(unicode, c)) &&
                   fonts.Has(faces[i - 1], c)) {
            faces[i] = faces[i - 1];  // punctuation, digits and marks stay in their run's face
        } else {
            faces[i] = fonts.FaceFor(c, face, hanForms);
        }
    }
    return faces;
}

// Appends clusters that together cover run.start up to run.end without a gap. Their firstGlyph
// counts from the start of the whole text's glyph list, not of the run's.
void FontTextMeasurer::ShapeRun(const std::u32string& shapeable, const Run& run, float fontSize,
                                Engine::ShapedText& shaped) const {
    // Odd bidi levels run right to left: 0 is plain left-to-right text, 1 is right-to-left, 2 is a
    // number or left-to-right phrase inside it.
    const bool rightToLeft = (run.level & 1) != 0;
    // The buffer still holds the glyphs of the run before, which must be gone before new text is
    // added.
    hb_buffer_clear_contents(buffer);
    // The whole text goes in as context, so letters join across a change of style.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(shapeable.data()),
                        static_cast<int>(shapeable.size()), static_cast<unsigned>(run.start),
                        static_cast<int>(run.end - run.start));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script);
    hb_buffer_set_language(buffer, run.language);
    // Only a run that touches a real end of the text is marked so; a run that merely ends at a
    // change of style is not.
    hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(
                                    (run.start == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                    (run.end == shapeable.size() ? HB_BUFFER_FLAG_EOT : 0)));
    hb_font_t* font = fonts.ShapingFont(run.face);
    if (font == nullptr) {
        font = fonts.ShapingFont(FontSet::PrimaryFace(FontSet::Style::Regular));
    }
    hb_shape(font, buffer, nullptr, 0);
    unsigned length = 0;
    // Both arrays belong to the buffer and last only until it changes, so their values are copied
    // into `shaped` before the next run.
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    // Scales linearly from shaping units to the font size: an advance of half of ShapingUnitsPerEm
    // becomes 20 at size 40.
    const float unit = fontSize / FontSet::ShapingUnitsPerEm;

    // Glyphs come in visual order; a cluster's glyphs are adjacent. Group them, then take the
    // groups in logical order (reversed in a right-to-left run).
    struct Group {
        unsigned first;
        unsigned count;
    };
    std::vector<Group> groups;
    for (unsigned g = 0; g < length; ++g) {
        // Cluster values 5, 5, 4, 3 give the groups {0, 2}, {2, 1} and {3, 1}.
        if (g == 0 || infos[g].cluster != infos[g - 1].cluster) {
            groups.push_back({g, 0});
        }
        ++groups.back().count;
    }
    // Cluster values fall from left to right in such a run; reversed they rise, which the
    // subtraction `next - first` below depends on.
    if (rightToLeft) {
        std::reverse(groups.begin(), groups.end());
    }
    if (groups.empty()) {
        // Nothing drawn (HarfBuzz may drop what a face hides): still one cluster, so every
        // character keeps a place in the layout.
        shaped.clusters.push_back({static_cast<int>(run.start),
                                   static_cast<int>(run.end - run.start),
                                   static_cast<int>(shaped.glyphs.size()), 0, 0});
    }
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const Group& group = groups[k];
        // A cluster reaches to the start of the next one, and the last to the end of the run, so a
        // ligature keeps all its characters. In a run from 4 to 9 with cluster values 4, 6 and 7
        // the character counts are 2, 1 and 2.
        const std::size_t first = k == 0 ? run.start : infos[group.first].cluster;
        const std::size_t next =
            k + 1 < groups.size() ? infos[groups[k + 1].first].cluster : run.end;
        Engine::ShapedCluster cluster;
        cluster.firstCharacter = static_cast<int>(first);
        cluster.characterCount = static_cast<int>(next - first);
        cluster.firstGlyph = static_cast<int>(shaped.glyphs.size());
        cluster.glyphCount = static_cast<int>(group.count);
        for (unsigned g = group.first; g < group.first + group.count; ++g) {
            Engine::ShapedGlyph glyph;
            glyph.glyph = infos[g].codepoint;
            glyph.face = static_cast<std::uint16_t>(run.face);
            glyph.advance = static_cast<float>(positions[g].x_advance) * unit;
            glyph.xOffset = static_cast<float>(positions[g].x_offset) * unit;
            glyph.yOffset = static_cast<float>(positions[g].y_offset) * unit;
            // Only advances add to the cluster's width; offsets shift where a glyph is drawn.
            cluster.advance += glyph.advance;
            shaped.glyphs.push_back(glyph);
        }
        shaped.clusters.push_back(cluster);
    }
}

std::optional<Engine::Rect> FontTextMeasurer::GlyphInk(std::uint16_t face, std::uint32_t glyph,
                                                       float fontSize) const {
    hb_font_t* font = fonts.ShapingFont(face);
    hb_glyph_extents_t extents{};
    if (font == nullptr || !hb_font_get_glyph_extents(font, glyph, &extents)) {
        return Engine::Rect{};
    }
    // HarfBuzz's extents run from the top-left bearing, the height downwards (negative).
    const float unit = fontSize / FontSet::ShapingUnitsPerEm;
    return Engine::Rect{static_cast<float>(extents.x_bearing) * unit,
                        static_cast<float>(extents.y_bearing + extents.height) * unit,
                        static_cast<float>(extents.width) * unit,
                        static_cast<float>(-extents.height) * unit};
}

Engine::ShapedText FontTextMeasurer::Shape(const Engine::RichTextMarkup& text,
                                           std::string_view language) const {
    Engine::ShapedText shaped;
    const std::u32string& characters = text.characters;
    const std::size_t count = characters.size();
    shaped.breaks = FindLineBreaks(characters);
    BidiLevels bidi = ResolveBidiLevels(characters);
    shaped.levels = std::move(bidi.levels);
    shaped.paragraphLevels = std::move(bidi.paragraphLevels);
    if (count == 0) {
        return shaped;
    }
    const std::vector<hb_script_t> scripts = ScriptsOf(characters);
    const std::vector<int> faces = ChooseFaces(text, HanFormsOf(characters, language));
    // The length is passed along because a string_view need not end in a null character.
    const hb_language_t hbLanguage =
        language.empty()
            ? HB_LANGUAGE_INVALID
            : hb_language_from_string(language.data(), static_cast<int>(language.size()));

    // Control characters shape as spaces; a '\n' is a cluster of its own without glyphs.
    std::u32string shapeable = characters;
    // Replaced one for one, so indexes stay valid; `characters` keeps the originals, in which the
    // loop below looks for '\n'.
    for (char32_t& c : shapeable) {
        if (IsControl(c)) {
            c = U' ';
        }
    }
    // A '\n' at `b` ends the run before it, so the loop below meets each newline as a start and
    // never inside a run.
    const auto sameRun = [&](std::size_t a, std::size_t b) {
        const Engine::GlyphStyle& x = text.styles[a];
        const Engine::GlyphStyle& y = text.styles[b];
        return faces[a] == faces[b] && shaped.levels[a] == shaped.levels[b] &&
               scripts[a] == scripts[b] && x.size == y.size && x.bold == y.bold &&
               x.italic == y.italic && characters[b] != U'\n';
    };
    // "ab\ncd" in one style, script, level and face gives the run 0 to 2, a cluster for the
    // newline at 2 and the run 3 to 5.
    std::size_t start = 0;
    while (start < count) {
        if (characters[start] == U'\n') {
            shaped.clusters.push_back(
                {static_cast<int>(start), 1, static_cast<int>(shaped.glyphs.size()), 0, 0});
            ++start;
            continue;
        }
        std::size_t end = start + 1;
        while (end < count && sameRun(start, end)) {
            ++end;
        }
        const Run run{start, end, faces[start], shaped.levels[start], scripts[start], hbLanguage};
        ShapeRun(shapeable, run, text.styles[start].size, shaped);
        start = end;
    }
    return shaped;
}

}  // namespace Larkspur::Platform::Desktop
