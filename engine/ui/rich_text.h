#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text_markup.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_measurer.h"

namespace Engine {

// A text label with markup (see ParseRichText for the tags). `Text()` is the text as
// written, tags included; `VisibleText()` is what shows. The text is shaped by the bound
// TextMeasurer (the monospace one when none is bound) only when the text or its style
// changed, and laid out from that one shaping in its object's rectangle only when the
// rectangle changed too. Its preferred sizes come from the same shaping once the text is
// drawn; before, measuring shapes it without keeping the result.
//
// While its rectangle is mirrored (the UI reads right to left, see RectTransform) the text
// aligns to the other side: left and right mean where lines start and end, so a label
// authored flush left stands flush right. Its glyphs never flip; a sign that points (an
// arrow back) shows `rightToLeftText` instead of `text` there when that is set.
//
// Raycast targets among texts are hit by their whole rectangle, like images; which link lies
// under a point is a separate question (`FindIntersectingLink`). Main thread only.
class RichText : public Graphic {
public:
    [[nodiscard]] const std::string& Text() const { return text; }
    void SetText(std::string value);
    [[nodiscard]] std::string VisibleText();
    // The characters of the text without its markup, whole where an ellipsis cuts what shows
    // (where a text is cut, like where it wraps, is a matter of its layout).
    [[nodiscard]] std::string UncutText();

    [[nodiscard]] float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    [[nodiscard]] TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value);
    // The alignment as laid out now: `alignment`, mirrored while the rectangle is.
    [[nodiscard]] TextAlignment PlacedAlignment();
    [[nodiscard]] const std::string& RightToLeftText() const { return rightToLeftText; }
    void SetRightToLeftText(std::string value);
    [[nodiscard]] bool WordWrap() const { return wordWrap; }
    void SetWordWrap(bool value);
    // On: the text keeps to one line, and one wider than its rectangle is cut at the end of
    // its reading with an ellipsis (CutWithEllipsis); VisibleText() and the layout are the
    // cut text, Text() and the preferred width stay the whole.
    [[nodiscard]] bool Ellipsis() const { return ellipsis; }
    void SetEllipsis(bool value);
    // Off: the text is shown as written, tags and all (what a user typed is never markup).
    [[nodiscard]] bool IsRichText() const { return richText; }
    void SetRichText(bool value);

    // The text taken apart and its link table; valid until the text or style changes.
    [[nodiscard]] const RichTextMarkup& Markup();
    [[nodiscard]] const std::vector<TextLink>& Links() { return Markup().links; }

    // The index in Links() of the link whose laid-out characters contain `screenPoint`
    // (pixels), or -1 when the point is on no link's character.
    [[nodiscard]] int FindIntersectingLink(Vector2 screenPoint);
    // Where link `index` shows, in screen pixels: the box around its laid-out characters, and
    // the middle of its middle character, where a press is on the link whatever the font and
    // never on its edge. Empty when there is no such link or none of its characters shows.
    [[nodiscard]] std::optional<Rect> LinkArea(std::size_t index);
    [[nodiscard]] std::optional<Vector2> LinkPoint(std::size_t index);

    // The text as the measurer shaped it; valid until the text or style changes.
    [[nodiscard]] const ShapedText& Shaped();
    // The layout in canvas units of the rectangle's canvas (see TextLayout).
    [[nodiscard]] const TextLayout& Layout();

    // What the text would need: its widest line unwrapped, and its height wrapped at `width`.
    [[nodiscard]] float PreferredWidth();
    [[nodiscard]] float PreferredHeight(float width);

    // Grows whenever what the text needs may have changed (text or style), for size fitters.
    [[nodiscard]] std::uint64_t ContentRevision() const { return contentRevision; }

    void Reflect(Reflector& reflector) override;

private:
    // The screen boxes of the link's characters that have a box.
    [[nodiscard]] std::vector<Rect> LinkBoxes(std::size_t index);
    [[nodiscard]] bool Mirrored();
    // The width an ellipsis text must fit: its rectangle's; 0 while it has none.
    [[nodiscard]] float CutWidth();
    // `text`, or `rightToLeftText` where that shows instead.
    [[nodiscard]] const std::string& ShownText();
    // The source as this text shows it: markup taken apart, or every character as written.
    [[nodiscard]] RichTextMarkup TakeApart(std::string_view source) const;
    const TextMeasurer& Measurer();
    std::string_view Language();
    TextExtent Measure(float wrapAt);
    void Touch();

    std::string text;
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = true;
    bool ellipsis = false;
    bool richText = true;
    std::string rightToLeftText;

    std::uint64_t contentRevision = 1;
    std::uint64_t markupRevision = 0;
    RichTextMarkup markup;
    Engine::Color markupColor;
    const std::string* markupSource = nullptr;
    float markupCutWidth = -1;  // the width an ellipsis text was cut for
    std::uint64_t shapedRevision = 0;
    ShapedText shaped;
    std::uint64_t layoutRevision = 0;
    Rect layoutArea;
    TextAlignment layoutAlignment = TextAlignment::TopLeft;
    TextLayout layout;
    std::uint64_t preferredWidthRevision = 0;
    float preferredWidth = 0;
    std::uint64_t preferredHeightRevision = 0;
    float preferredHeightWidth = 0;
    float preferredHeight = 0;
    MonospaceTextMeasurer fallbackMeasurer;
};

}  // namespace Engine
