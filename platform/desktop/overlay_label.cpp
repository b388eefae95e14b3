/*
 * Shrinks a label's text by a tenth at a time until its layout fits the shape's box. Each try
 * parses and lays out again, because both take the size, and the last try is returned even if it
 * does not fit.
 */
#include "platform/desktop/overlay_label.h"

namespace Larkspur::Platform::Desktop {

FittedLabel FitLabel(const OverlayShape& shape, const Engine::TextMeasurer& measurer) {
    constexpr float Step = 0.9f;
    constexpr int Steps = 7;  // 0.9^7 is about half
    // Half a pixel of rounding is no overflow.
    const auto within = [&shape](const Engine::TextLayout& layout) {
        return layout.width <= shape.rect.width + 0.5f && layout.height <= shape.rect.height + 0.5f;
    };
    FittedLabel label;
    float size = shape.fontSize;
    // Steps 0 to 7 make eight tries at most: a size of 20 goes to 18, 16.2 and so on, down to
    // about 9.6.
    for (int step = 0; step <= Steps; ++step, size *= Step) {
        label.fontSize = size;
        label.markup = Engine::ParseRichText(shape.bold ? "<b>" + shape.text + "</b>" : shape.text,
                                             size, shape.color);
        label.layout = Engine::LayOutText(label.markup, measurer, size, shape.rect, !shape.oneLine,
                                          shape.alignment);
        label.fits = within(label.layout);
        if (label.fits) {
            break;
        }
    }
    return label;
}

}  // namespace Larkspur::Platform::Desktop
