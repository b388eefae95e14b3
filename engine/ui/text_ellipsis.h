#pragma once

#include <string_view>

#include "engine/ui/rich_text_markup.h"
#include "engine/ui/shaped_text.h"
#include "engine/ui/text_measurer.h"

namespace Engine {

// Cuts a one-line text that is wider than `width` to its longest start that fits with an
// ellipsis ("…") after it, as a phone's list cuts a long title: whole clusters only, so no
// letter loses its marks and no conjunct is split; spaces before the ellipsis go; the
// ellipsis takes the style of the last character kept; a link keeps what is left of it.
// `shaped` is `measurer.Shape(text, language)`. Returns false, and leaves `text` as it was,
// when it fits. Reading order decides what is kept: a right-to-left title keeps its right.
bool CutWithEllipsis(RichTextMarkup& text, const ShapedText& shaped, const TextMeasurer& measurer,
                     std::string_view language, float width);

}  // namespace Engine
