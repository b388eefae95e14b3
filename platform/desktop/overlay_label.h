#pragma once

#include "engine/ui/rich_text_markup.h"
#include "engine/ui/text_layout.h"
#include "platform/desktop/window_overlays.h"

namespace Engine {
class TextMeasurer;
}

namespace Larkspur::Platform::Desktop {

// A label of an overlay as it is drawn: its text at the largest size, from its own down to
// half of it, whose lines fit its box. The boxes are fixed (a one-line badge, a button, a
// card's title), and a longer word in another language must shrink rather than wrap out of
// its box or be cut.
struct FittedLabel {
    Engine::RichTextMarkup markup;
    Engine::TextLayout layout;
    float fontSize = 0;
    bool fits = false;  // false: even at half size it runs out of its box
};

[[nodiscard]] FittedLabel FitLabel(const OverlayShape& shape, const Engine::TextMeasurer& measurer);

}  // namespace Larkspur::Platform::Desktop
