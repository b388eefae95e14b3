/*
 * Turns a marked-up string into parallel arrays of code points and styles, plus a table of links.
 * The parser walks the decoded text once: a recognised tag changes the running state and emits
 * nothing, while any other character is stored with a snapshot of that state. Link ranges are
 * indices into the stored characters, so a link gets its length and text only when it is closed.
 * The plain variant skips the tag scan and gives every character one style.
 */
#include "engine/ui/rich_text_markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/core/utf8.h"

namespace Engine {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which UTF-8
// bytes become where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Strips one matching pair of quotes. A lone quote or a mismatched pair stays part of the value.
// The result is a view into the argument's characters.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<Color> ParseHexColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    float channels[4] = {1, 1, 1, 1};
    // Seven characters fill three channels and leave alpha at 1; nine fill all four. For "#FF8000"
    // the pairs give 255, 128 and 0, so about 1, 0.5 and 0.
    for (std::size_t c = 0; c * 2 + 1 < value.size(); ++c) {
        unsigned int byte = 0;
        const char* first = value.data() + 1 + c * 2;
        auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // The end check rejects a pair such as "1G", where from_chars succeeds after one digit.
        if (error != std::errc() || end != first + 2) {
            return std::nullopt;
        }
        channels[c] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseSize(std::string_view value) {
    value = Unquote(value);
    float size = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be a number, so "12px" fails. Written as !(size > 0), the test rejects
    // NaN as well as zero and negatives.
    if (error != std::errc() || end != value.data() + value.size() || !(size > 0)) {
        return std::nullopt;
    }
    return size;
}

struct Parser {
    RichTextMarkup out;
    float baseSize;
    Color baseColor;
    int bold = 0;
    int italic = 0;
    // Innermost value last; an empty stack means the base colour or size applies.
    std::vector<Color> colors;
    std::vector<float> sizes;
    int openLink = -1;

    void Emit(char32_t c) {
        GlyphStyle style;
        style.size = sizes.empty() ? baseSize : sizes.back();
        style.bold = bold > 0;
        style.italic = italic > 0;
        style.color = colors.empty() ? baseColor : colors.back();
        style.link = openLink;
        out.characters.push_back(c);
        out.styles.push_back(style);
    }

    // Does nothing when no link is open, so callers need not check. In "ab<link=x>cd</link>" the
    // link starts at 2 and four characters are stored at the close, giving length 2 and text "cd".
    void CloseLink() {
        if (openLink < 0) {
            return;
        }
        TextLink& link = out.links[static_cast<std::size_t>(openLink)];
        link.length = static_cast<int>(out.characters.size()) - link.firstCharacterIndex;
        link.text = EncodeUtf8(std::u32string_view(out.characters)
                                   .substr(static_cast<std::size_t>(link.firstCharacterIndex)));
        openLink = -1;
    }

    // Applies the tag between '<' and '>'; false when it is not one we understand.
    bool Apply(std::string_view tag) {
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) {
            const std::string name = Lower(tag.substr(1));
            if (name == "b") {
                // Clamped at zero so that a stray closing tag does not cancel a later opening one.
                bold = std::max(0, bold - 1);
            } else if (name == "i") {
                italic = std::max(0, italic - 1);
            } else if (name == "color") {
                if (!colors.empty())
                    colors.pop_back();
            } else if (name == "size") {
                if (!sizes.empty())
                    sizes.pop_back();
            } else if (name == "link") {
                CloseLink();
            } else {
                return false;
            }
            return true;
        }
        const std::size_t equals = tag.find('=');
        const std::string name = Lower(tag.substr(0, equals));
        if (equals == std::string_view::npos) {
            if (name == "b") {
                ++bold;
            } else if (name == "i") {
                ++italic;
            } else {
                return false;
            }
            return true;
        }
        const std::string_view value = tag.substr(equals + 1);
        if (name == "color") {
            auto color = ParseHexColor(value);
            if (!color)
                return false;
            colors.push_back(*color);
        } else if (name == "size") {
            auto size = ParseSize(value);
            if (!size)
                return false;
            sizes.push_back(*size);
        } else if (name == "link") {
            CloseLink();
            TextLink link;
            link.id = std::string(Unquote(value));
            link.firstCharacterIndex = static_cast<int>(out.characters.size());
            out.links.push_back(std::move(link));
            // Kept as an index because a pointer into the vector would dangle when it grows.
            openLink = static_cast<int>(out.links.size()) - 1;
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace

std::string RichTextMarkup::VisibleText() const {
    return EncodeUtf8(characters);
}

RichTextMarkup ParseRichText(std::string_view raw, float baseSize, Color baseColor) {
    Parser parser{{}, baseSize, baseColor, 0, 0, {}, {}, -1};
    const std::u32string text = DecodeUtf8(raw);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == U'<') {
            const std::size_t close = text.find(U'>', i + 1);
            const std::size_t nextOpen = text.find(U'<', i + 1);
            // A '<' that comes before the next '>' rules this one out as a tag: in "a < b <b>c"
            // the first is plain text and the second opens bold.
            if (close != std::u32string::npos &&
                (nextOpen == std::u32string::npos || close < nextOpen)) {
                const std::string tag =
                    EncodeUtf8(std::u32string_view(text).substr(i + 1, close - i - 1));
                if (parser.Apply(tag)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a rejected tag only its '<' is emitted here; the rest is scanned on as ordinary
        // characters.
        parser.Emit(text[i]);
        ++i;
    }
    // A link still open at the end would otherwise keep length 0 and no text.
    parser.CloseLink();
    return std::move(parser.out);
}

RichTextMarkup PlainTextMarkup(std::string_view raw, float baseSize, Color baseColor) {
    RichTextMarkup markup;
    markup.characters = DecodeUtf8(raw);
    GlyphStyle style;
    style.size = baseSize;
    style.color = baseColor;
    markup.styles.assign(markup.characters.size(), style);
    return markup;
}

}  // namespace Engine
