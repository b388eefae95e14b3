#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/text_layout.h"

namespace Engine {

// Where the caret stands before character `index` of a one-line text (0 to the number of
// characters), in the layout's coordinates: beside the character before it, on that
// character's trailing side (its right edge if it runs left to right, its left edge if it
// runs right to left), so that in Arabic the caret after a letter is to its left and after a
// Latin name inside Arabic text it is to the name's right. At the start it stands on the
// first character's leading side; an empty text puts it at `emptyX`. `levels` are the bidi
// levels per character (odd is right to left).
[[nodiscard]] float CaretX(const TextLayout& layout, const std::vector<std::uint8_t>& levels,
                           int index, float emptyX);

// The caret index whose CaretX is nearest to `x`: where a click at `x` puts the caret.
[[nodiscard]] int CaretIndexAt(const TextLayout& layout, const std::vector<std::uint8_t>& levels,
                               float x, float emptyX);

}  // namespace Engine
