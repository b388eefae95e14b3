#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/text_measurer.h"

namespace Engine {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

TextLayout LayOutText(const RichTextMarkup& text, const TextMeasurer& measurer, float fontSize,
                      const Rect& area, bool wrap, TextAlignment alignment) {
    TextLayout layout;
    const std::size_t count = text.characters.size();
    std::vector<float> advances(count);
    for (std::size_t i = 0; i < count; ++i) {
        advances[i] =
            text.characters[i] == U'\n' ? 0 : measurer.Advance(text.characters[i], text.styles[i]);
    }
    const bool wraps = wrap && area.width > 0;
    if (count == 0) {
        return layout;  // an empty text takes no room
    }

    // Break into lines.
    std::size_t start = 0;
    while (start <= count) {
        std::size_t end = start;  // one past the last character of the line
        float width = 0;
        std::size_t lastSpace = count + 1;
        bool forced = false;
        while (end < count) {
            const char32_t c = text.characters[end];
            if (c == U'\n') {
                forced = true;
                break;
            }
            if (wraps && !IsSpace(c) && width + advances[end] > area.width && end > start) {
                break;
            }
            if (IsSpace(c)) {
                lastSpace = end;
            }
            width += advances[end];
            ++end;
        }
        std::size_t next = end;
        if (end < count && !forced) {
            // Wrapped: break after the last space when the line has one, else mid-word.
            if (lastSpace != count + 1) {
                end = lastSpace + 1;
                next = end;
            }
        } else if (forced) {
            next = end + 1;  // the line break belongs to this line
            end = end + 1;
        }
        TextLayoutLine line;
        line.firstCharacter = static_cast<int>(start);
        line.characterCount = static_cast<int>(end - start);
        float lineHeight = 0;
        float visible = 0;
        float pen = 0;
        for (std::size_t i = start; i < end; ++i) {
            pen += advances[i];
            if (!IsSpace(text.characters[i]) && text.characters[i] != U'\n') {
                visible = pen;
            }
            lineHeight = std::max(lineHeight, measurer.LineHeight(text.styles[i].size));
        }
        line.width = visible;
        line.height = lineHeight > 0 ? lineHeight : measurer.LineHeight(fontSize);
        layout.lines.push_back(line);
        layout.width = std::max(layout.width, line.width);
        layout.height += line.height;
        if (next >= count) {
            if (forced && next == count) {
                // A text ending in a line break has an empty last line.
                TextLayoutLine empty;
                empty.firstCharacter = static_cast<int>(count);
                empty.height = measurer.LineHeight(fontSize);
                layout.lines.push_back(empty);
                layout.height += empty.height;
            }
            break;
        }
        start = next;
    }

    // Place the lines.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    float top = area.YMax();
    if (row == 1) {
        top = area.YMax() - (area.height - layout.height) / 2;
    } else if (row == 2) {
        top = area.y + layout.height;
    }
    layout.characterBoxes.resize(count);
    for (const TextLayoutLine& line : layout.lines) {
        float x = area.x;
        if (column == 1) {
            x = area.x + (area.width - line.width) / 2;
        } else if (column == 2) {
            x = area.XMax() - line.width;
        }
        const float bottom = top - line.height;
        for (int k = 0; k < line.characterCount; ++k) {
            const auto i = static_cast<std::size_t>(line.firstCharacter + k);
            layout.characterBoxes[i] = Rect{x, bottom, advances[i], line.height};
            x += advances[i];
        }
        top = bottom;
    }
    return layout;
}

float TextMeasurer::PreferredWidth(const RichTextMarkup& text, float fontSize) const {
    return LayOutText(text, *this, fontSize, Rect{}, false, TextAlignment::TopLeft).width;
}

float TextMeasurer::PreferredHeight(const RichTextMarkup& text, float fontSize, float width) const {
    return LayOutText(text, *this, fontSize, Rect{0, 0, width, 0}, width > 0,
                      TextAlignment::TopLeft)
        .height;
}

float MonospaceTextMeasurer::Advance(char32_t character, const GlyphStyle& style) const {
    return character == U'\n' ? 0 : style.size * 0.5f;
}

}  // namespace Engine
