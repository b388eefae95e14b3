#include "engine/ui/text_ellipsis.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr char32_t Ellipsis = U'\u2026';

float Advance(const ShapedText& shaped, std::size_t clusters) {
    float sum = 0;
    for (std::size_t i = 0; i < clusters; ++i) {
        sum += shaped.clusters[i].advance;
    }
    return sum;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000';
}

}  // namespace

bool CutWithEllipsis(RichTextMarkup& text, const ShapedText& shaped, const TextMeasurer& measurer,
                     std::string_view language, float width) {
    if (text.characters.empty() || Advance(shaped, shaped.clusters.size()) <= width) {
        return false;
    }
    RichTextMarkup mark;
    mark.characters = std::u32string(1, Ellipsis);
    mark.styles = {text.styles.back()};
    const ShapedText markShape = measurer.Shape(mark, language);
    const float room = width - Advance(markShape, markShape.clusters.size());
    // The clusters that fit, measured as shaped in the whole text: a cut changes little of a
    // start's shape (a joining form at the cut), and the line may end a hair past its box.
    int keep = 0;
    float used = 0;
    for (const ShapedCluster& cluster : shaped.clusters) {
        if (used + cluster.advance > room) {
            break;
        }
        used += cluster.advance;
        keep = cluster.firstCharacter + cluster.characterCount;
    }
    while (keep > 0 && IsSpace(text.characters[static_cast<std::size_t>(keep) - 1])) {
        --keep;
    }
    GlyphStyle style = text.styles[static_cast<std::size_t>(std::max(keep - 1, 0))];
    style.link = -1;
    text.characters.resize(static_cast<std::size_t>(keep));
    text.styles.resize(static_cast<std::size_t>(keep));
    text.characters.push_back(Ellipsis);
    text.styles.push_back(style);
    for (TextLink& link : text.links) {
        link.length = std::clamp(keep - link.firstCharacterIndex, 0, link.length);
    }
    return true;
}

}  // namespace Engine
