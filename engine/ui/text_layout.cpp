#include "engine/ui/text_layout.h"

#include <algorithm>
#include <utility>

#include "engine/ui/text_measurer.h"

namespace Engine {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n';
}

// A paragraph's last line shorter than this, punctuation counted, takes characters from the
// line before where that line broke between characters (Chinese, Japanese), as their
// typesetting does: a last line of one kana and a stop ("す。") reads as a slip. Lines broken
// at spaces keep their words.
constexpr int ShortestLastLine = 4;

class LineBreaker {
public:
    LineBreaker(const RichTextMarkup& text, const ShapedText& shaped, const TextMeasurer& measurer,
                float fontSize, float wrapWidth)
        : text(text),
          shaped(shaped),
          measurer(measurer),
          fontSize(fontSize),
          wrapWidth(wrapWidth) {}

    std::vector<TextLayoutLine> Break() {
        const std::size_t count = shaped.clusters.size();
        std::size_t paragraph = 0;
        std::size_t start = 0;
        bool lastWrapped = false;  // the line before this one ended by wrapping
        while (start < count) {
            bool forced = false;
            const std::size_t end = LineEnd(start, forced);
            TextLayoutLine line = MakeLine(start, end, paragraph);
            if ((forced || end == count) && lastWrapped) {
                TakeFromLineBefore(line, paragraph);
            }
            lines.push_back(line);
            lastWrapped = !forced && end < count;
            if (forced) {
                ++paragraph;
                if (end == count) {
                    // A text ending in a line break has an empty last line.
                    TextLayoutLine empty;
                    empty.firstCharacter = static_cast<int>(text.characters.size());
                    empty.firstCluster = static_cast<int>(count);
                    empty.height = measurer.LineHeight(fontSize);
                    empty.rightToLeft = RightToLeft(paragraph);
                    lines.push_back(empty);
                }
            }
            start = end;
        }
        return std::move(lines);
    }

private:
    bool IsSpaceAt(std::size_t cluster) const {
        return IsSpace(text.characters[shaped.clusters[cluster].firstCharacter]);
    }
    LineBreak RuleAfter(std::size_t cluster) const {
        const ShapedCluster& c = shaped.clusters[cluster];
        return shaped.breaks[c.firstCharacter + c.characterCount - 1];
    }
    bool RightToLeft(std::size_t p) const {
        return p < shaped.paragraphLevels.size() && (shaped.paragraphLevels[p] & 1) != 0;
    }

    // One past the last cluster of the line that starts at `start`.
    std::size_t LineEnd(std::size_t start, bool& forced) const {
        const std::size_t count = shaped.clusters.size();
        std::size_t end = start;
        std::size_t lastBreak = 0;  // a line may end before this cluster (0: nowhere yet)
        float width = 0;
        while (end < count) {
            const ShapedCluster& cluster = shaped.clusters[end];
            if (wrapWidth > 0 && !IsSpaceAt(end) && end > start &&
                width + cluster.advance > wrapWidth) {
                break;
            }
            width += cluster.advance;
            const LineBreak rule = RuleAfter(end);
            ++end;
            if (rule == LineBreak::Mandatory) {
                forced = true;
                return end;
            }
            if (rule == LineBreak::Allowed) {
                lastBreak = end;
            }
        }
        if (end < count && lastBreak > start) {
            return lastBreak;  // wrapped: at the last opportunity, else between clusters
        }
        return end;
    }

    TextLayoutLine MakeLine(std::size_t start, std::size_t end, std::size_t paragraph) const {
        TextLayoutLine line;
        line.firstCluster = static_cast<int>(start);
        line.clusterCount = static_cast<int>(end - start);
        line.firstCharacter = shaped.clusters[start].firstCharacter;
        line.rightToLeft = RightToLeft(paragraph);
        float pen = 0;
        float lineHeight = 0;
        for (std::size_t k = start; k < end; ++k) {
            const ShapedCluster& cluster = shaped.clusters[k];
            line.characterCount += cluster.characterCount;
            pen += cluster.advance;
            if (!IsSpaceAt(k)) {
                line.width = pen;
            }
            for (int c = 0; c < cluster.characterCount; ++c) {
                lineHeight = std::max(
                    lineHeight, measurer.LineHeight(text.styles[cluster.firstCharacter + c].size));
            }
        }
        line.height = lineHeight > 0 ? lineHeight : measurer.LineHeight(fontSize);
        return line;
    }

    // Moves the break before `last` (its paragraph's last line) back by the fewest
    // opportunities that give it ShortestLastLine clusters, when the line before broke between
    // characters, keeps at least as many itself, and `last` still fits.
    void TakeFromLineBefore(TextLayoutLine& last, std::size_t paragraph) {
        TextLayoutLine& before = lines.back();
        const auto from = static_cast<std::size_t>(before.firstCluster);
        const auto split = static_cast<std::size_t>(last.firstCluster);
        const auto end = static_cast<std::size_t>(last.firstCluster + last.clusterCount);
        std::size_t shown = end - split;
        while (shown > 0 && IsSpaceAt(split + shown - 1)) {
            --shown;  // the paragraph's line break and trailing spaces count for nothing
        }
        if (shown >= ShortestLastLine || IsSpaceAt(split - 1)) {
            return;
        }
        for (std::size_t at = split - 1; at > from + ShortestLastLine - 1; --at) {
            if (RuleAfter(at - 1) != LineBreak::Allowed || IsSpaceAt(at - 1)) {
                continue;
            }
            if (shown + (split - at) < ShortestLastLine) {
                continue;
            }
            const TextLayoutLine moved = MakeLine(at, end, paragraph);
            if (wrapWidth > 0 && moved.width > wrapWidth) {
                return;
            }
            before = MakeLine(from, at, paragraph);
            last = moved;
            return;
        }
    }

    const RichTextMarkup& text;
    const ShapedText& shaped;
    const TextMeasurer& measurer;
    float fontSize;
    float wrapWidth;
    std::vector<TextLayoutLine> lines;
};

std::vector<TextLayoutLine> BreakLines(const RichTextMarkup& text, const ShapedText& shaped,
                                       const TextMeasurer& measurer, float fontSize,
                                       float wrapWidth) {
    return LineBreaker(text, shaped, measurer, fontSize, wrapWidth).Break();
}

// The line's clusters in the order they show, by the bidi reordering rules (UAX #9 L1-L2):
// whitespace at the end of a line takes its paragraph's level, then from the highest level
// down to the lowest odd one every run at that level or above is reversed. FriBidi resolved
// the levels; lines exist only once the layout has broken them, so this last step is here.
std::vector<std::pair<int, std::uint8_t>> VisualOrder(const RichTextMarkup& text,
                                                      const ShapedText& shaped,
                                                      const TextLayoutLine& line) {
    std::vector<std::pair<int, std::uint8_t>> order;  // cluster, level
    order.reserve(static_cast<std::size_t>(line.clusterCount));
    std::uint8_t highest = 0;
    // Stays 255 when no level is odd, which keeps the reversal loop from running and leaves the
    // reading order as it is.
    std::uint8_t lowestOdd = 255;
    for (int k = line.firstCluster; k < line.firstCluster + line.clusterCount; ++k) {
        // A cluster moves as a unit, so the level of its first character stands for all of it.
        order.emplace_back(k, shaped.levels[shaped.clusters[k].firstCharacter]);
    }
    const std::uint8_t paragraphLevel = line.rightToLeft ? 1 : 0;
    // Must come before the scan for the highest and lowest odd levels, which has to see the
    // changed values. '\n' counts as a space here, so it doesn't stop the walk.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!IsSpace(text.characters[shaped.clusters[it->first].firstCharacter])) {
            break;
        }
        it->second = paragraphLevel;
    }
    for (const auto& [cluster, level] : order) {
        highest = std::max(highest, level);
        if ((level & 1) != 0) {
            lowestOdd = std::min(lowestOdd, level);
        }
    }
    // Clusters 0 to 3 with levels 0, 1, 2, 2 become 0, 1, 3, 2 at level 2, then 0, 2, 3, 1 at
    // level 1: the inner left-to-right pair is reversed twice and reads forward again.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (auto run = order.begin(); run != order.end();) {
            if (run->second < level) {
                ++run;
                continue;
            }
            auto runEnd = run;
            while (runEnd != order.end() && runEnd->second >= level) {
                ++runEnd;
            }
            std::reverse(run, runEnd);
            run = runEnd;
        }
    }
    return order;
}

}  // namespace

TextLayout LayOutText(const RichTextMarkup& text, const ShapedText& shaped,
                      const TextMeasurer& measurer, float fontSize, const Rect& area, bool wrap,
                      TextAlignment alignment) {
    TextLayout layout;
    if (text.characters.empty()) {
        return layout;  // an empty text takes no room
    }
    // A width of 0 turns wrapping off in BreakLines, so an area of zero width doesn't wrap even
    // when `wrap` is set.
    layout.lines = BreakLines(text, shaped, measurer, fontSize, wrap ? area.width : 0);
    for (const TextLayoutLine& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
        layout.height += line.height;
    }

    // Relies on the enum's numbering, three columns to a row: Right is 5, which gives column 2 and
    // row 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    float top = area.YMax();
    // For 40 units of text in an area from 0 to 100, the middle row starts at 70 and the bottom
    // row at 40. Text taller than the area sticks out equally at both ends in the middle row, and
    // at the top in the bottom row.
    if (row == 1) {
        top = area.YMax() - (area.height - layout.height) / 2;
    } else if (row == 2) {
        top = area.y + layout.height;
    }
    // Sized up front because the boxes are written by character index while the clusters come in
    // visual order.
    layout.characterBoxes.resize(text.characters.size());
    layout.glyphs.reserve(shaped.glyphs.size());
    for (TextLayoutLine& line : layout.lines) {
        const int side = column == 0 && line.rightToLeft ? 2 : column;
        float x = area.x;
        if (side == 1) {
            x = area.x + (area.width - line.width) / 2;
        } else if (side == 2) {
            x = area.XMax() - line.width;
        }
        float ascent = 0;
        float total = 0;
        // Unlike `line.width`, this sum includes trailing spaces; the difference is their width. A
        // right-aligned right-to-left line with 30 visible units and 5 of spaces, in an area
        // ending at 100, has x at 70 and its pen at 65.
        for (int k = line.firstCluster; k < line.firstCluster + line.clusterCount; ++k) {
            total += shaped.clusters[k].advance;
        }
        // The largest ascent sets one baseline for the line, so characters of different sizes
        // stand on it together.
        for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
            ascent = std::max(ascent, measurer.Ascent(text.styles[i].size));
        }
        const float bottom = top - line.height;
        line.baseline = top - (line.characterCount > 0 ? ascent : measurer.Ascent(fontSize));
        // A right-to-left line's trailing spaces show at its left, before the visible text.
        float pen = line.rightToLeft ? x - (total - line.width) : x;
        for (const auto& [index, level] : VisualOrder(text, shaped, line)) {
            const ShapedCluster& cluster = shaped.clusters[index];
            // Characters of one cluster split its advance evenly: a two-character ligature 10 wide
            // gives two boxes of 5. Each cluster must hold at least one character, or this divides
            // by zero.
            const float share = cluster.advance / static_cast<float>(cluster.characterCount);
            for (int c = 0; c < cluster.characterCount; ++c) {
                // In a right-to-left cluster the first character takes the rightmost slot: of
                // three characters, number 0 gets slot 2.
                const int slot = (level & 1) != 0 ? cluster.characterCount - 1 - c : c;
                layout.characterBoxes[static_cast<std::size_t>(cluster.firstCharacter + c)] =
                    Rect{pen + share * static_cast<float>(slot), bottom, share, line.height};
            }
            // Glyphs are already in left-to-right drawing order, so they aren't mirrored at odd
            // levels. Offsets shift a glyph without moving the pen.
            float glyphPen = pen;
            for (int g = cluster.firstGlyph; g < cluster.firstGlyph + cluster.glyphCount; ++g) {
                const ShapedGlyph& glyph = shaped.glyphs[static_cast<std::size_t>(g)];
                layout.glyphs.push_back(
                    PlacedGlyph{glyph.glyph,
                                glyph.face,
                                cluster.firstCharacter,
                                {glyphPen + glyph.xOffset, line.baseline + glyph.yOffset}});
                glyphPen += glyph.advance;
            }
            // Advances by the cluster's own width, the one BreakLines summed, rather than by where
            // the glyph pen ended.
            pen += cluster.advance;
        }
        top = bottom;
    }
    return layout;
}

TextLayout LayOutText(const RichTextMarkup& text, const TextMeasurer& measurer, float fontSize,
                      const Rect& area, bool wrap, TextAlignment alignment) {
    return LayOutText(text, measurer.Shape(text, {}), measurer, fontSize, area, wrap, alignment);
}

// In the monospace measurer at size 10, "abc de" at a width of 15 makes two lines and measures 15
// by 25.
TextExtent MeasureText(const RichTextMarkup& text, const ShapedText& shaped,
                       const TextMeasurer& measurer, float fontSize, float width) {
    TextExtent extent;
    if (text.characters.empty()) {
        return extent;
    }
    for (const TextLayoutLine& line : BreakLines(text, shaped, measurer, fontSize, width)) {
        extent.width = std::max(extent.width, line.width);
        extent.height += line.height;
    }
    return extent;
}

void MoveTextLayout(TextLayout& layout, Vector2 offset) {
    for (Rect& box : layout.characterBoxes) {
        box.x += offset.x;
        box.y += offset.y;
    }
    for (TextLayoutLine& line : layout.lines) {
        line.baseline += offset.y;
    }
    for (PlacedGlyph& glyph : layout.glyphs) {
        glyph.origin = glyph.origin + offset;
    }
}

}  // namespace Engine
