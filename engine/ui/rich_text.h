#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text_markup.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_measurer.h"

namespace Engine {

// A text label with markup (see ParseRichText for the tags). `Text()` is the text as
// written, tags included; `VisibleText()` is what shows. The text is laid out in its
// object's rectangle with the bound TextMeasurer (the monospace one when none is bound), and
// re-laid out only when the text, its style or the rectangle changed.
//
// Raycast targets among texts are hit by their whole rectangle, like images; which link lies
// under a point is a separate question (`FindIntersectingLink`). Main thread only.
class RichText : public Graphic {
public:
    [[nodiscard]] const std::string& Text() const { return text; }
    void SetText(std::string value);
    [[nodiscard]] std::string VisibleText();

    [[nodiscard]] float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    [[nodiscard]] TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value);
    [[nodiscard]] bool WordWrap() const { return wordWrap; }
    void SetWordWrap(bool value);

    // The text taken apart and its link table; valid until the text or style changes.
    [[nodiscard]] const RichTextMarkup& Markup();
    [[nodiscard]] const std::vector<TextLink>& Links() { return Markup().links; }

    // The index in Links() of the link whose laid-out characters contain `screenPoint`
    // (pixels), or -1 when the point is on no link's character.
    [[nodiscard]] int FindIntersectingLink(Vector2 screenPoint);

    // The layout in canvas units of the rectangle's canvas (see TextLayout).
    [[nodiscard]] const TextLayout& Layout();

    // What the text would need: its widest line unwrapped, and its height wrapped at `width`.
    [[nodiscard]] float PreferredWidth();
    [[nodiscard]] float PreferredHeight(float width);

    // Grows whenever what the text needs may have changed (text or style), for size fitters.
    [[nodiscard]] std::uint64_t ContentRevision() const { return contentRevision; }

    void Reflect(Reflector& reflector) override;

private:
    const TextMeasurer& Measurer();
    void Touch();

    std::string text;
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = true;

    std::uint64_t contentRevision = 1;
    std::uint64_t markupRevision = 0;
    RichTextMarkup markup;
    Engine::Color markupColor;
    std::uint64_t layoutRevision = 0;
    Rect layoutArea;
    TextLayout layout;
    MonospaceTextMeasurer fallbackMeasurer;
};

}  // namespace Engine
