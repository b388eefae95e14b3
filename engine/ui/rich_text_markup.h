#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

// How one visible character is drawn.
struct GlyphStyle {
    float size = 36;
    bool bold = false;
    bool italic = false;
    Color color;
    int link = -1;  // index into the link table, or -1
};

// A `<link="address">text</link>` span: the address is the link's identifier; the range
// counts visible characters (code points, tags excluded).
struct TextLink {
    std::string id;
    int firstCharacterIndex = 0;
    int length = 0;
    std::string text;
};

// A marked-up text taken apart: the characters that show, the style of each, and the links.
struct RichTextMarkup {
    std::u32string characters;
    std::vector<GlyphStyle> styles;  // one per character
    std::vector<TextLink> links;

    [[nodiscard]] std::string VisibleText() const;
};

// Understands <b>, <i>, <color=#RRGGBB> and <color=#RRGGBBAA>, <size=N>, <link="address">
// (quotes optional) and their closing tags; tag names ignore case. Tags nest; a closing tag
// ends the innermost open one of its kind, and one with nothing open is dropped. Anything
// else that looks like a tag (an unknown name, a bad colour or size, a missing '>') is shown
// as written, as text, so that no character of the source is ever lost silently. Tags left
// open run to the end of the text; a link opened inside a link ends the outer one.
[[nodiscard]] RichTextMarkup ParseRichText(std::string_view raw, float baseSize, Color baseColor);
// `raw` as it stands, every character shown in the base style: for what a user typed.
[[nodiscard]] RichTextMarkup PlainTextMarkup(std::string_view raw, float baseSize, Color baseColor);

}  // namespace Engine
