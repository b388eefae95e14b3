/*
 * Shapes text with simple arithmetic: cluster and character indices are the same, and the language
 * is ignored.
 */
#include "engine/ui/text_measurer.h"

namespace Engine {

ShapedText MonospaceTextMeasurer::Shape(const RichTextMarkup& text, std::string_view) const {
    ShapedText shaped;
    const std::size_t count = text.characters.size();
    shaped.clusters.resize(count);
    shaped.breaks.resize(count, LineBreak::Never);
    shaped.levels.assign(count, 0);
    // One entry for the first paragraph and one more per '\n', so a text ending in '\n' also has a
    // level for its empty last line.
    shaped.paragraphLevels.push_back(0);
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t c = text.characters[i];
        ShapedCluster& cluster = shaped.clusters[i];
        cluster.firstCharacter = static_cast<int>(i);
        cluster.characterCount = 1;
        // Size 20 advances 10.
        cluster.advance = c == U'\n' ? 0 : text.styles[i].size * 0.5f;
        if (c == U'\n') {
            shaped.breaks[i] = LineBreak::Mandatory;
            shaped.paragraphLevels.push_back(0);
        } else if (c == U' ' || c == U'\t') {
            shaped.breaks[i] = LineBreak::Allowed;
        }
    }
    return shaped;
}

}  // namespace Engine
