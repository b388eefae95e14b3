#include "engine/ui/rich_text.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_ellipsis.h"
#include "engine/ui/text_language.h"

namespace Engine {

void RichText::Touch() {
    ++contentRevision;
    ContentChanged();
}

void RichText::SetText(std::string value) {
    if (value != text) {
        text = std::move(value);
        Touch();
    }
}

void RichText::SetFontSize(float value) {
    fontSize = value;
    Touch();
}

void RichText::SetAlignment(TextAlignment value) {
    alignment = value;
    Touch();
}

void RichText::SetRightToLeftText(std::string value) {
    rightToLeftText = std::move(value);
    Touch();
}

bool RichText::Mirrored() {
    auto* rect = GetRectTransform();
    return rect != nullptr && rect->Mirrored();
}

const std::string& RichText::ShownText() {
    return !rightToLeftText.empty() && Mirrored() ? rightToLeftText : text;
}

TextAlignment RichText::PlacedAlignment() {
    return Mirrored() ? MirroredAlignment(alignment) : alignment;
}

void RichText::SetWordWrap(bool value) {
    wordWrap = value;
    Touch();
}

void RichText::SetEllipsis(bool value) {
    ellipsis = value;
    Touch();
}

float RichText::CutWidth() {
    if (!ellipsis) {
        return -1;
    }
    auto* rect = GetRectTransform();
    return rect != nullptr ? rect->CanvasRect().width : 0;
}

void RichText::SetRichText(bool value) {
    richText = value;
    Touch();
}

std::string RichText::VisibleText() {
    return Markup().VisibleText();
}

std::string RichText::UncutText() {
    if (!ellipsis) {
        return VisibleText();
    }
    return TakeApart(ShownText()).VisibleText();
}

RichTextMarkup RichText::TakeApart(std::string_view source) const {
    return richText ? ParseRichText(source, fontSize, color)
                    : PlainTextMarkup(source, fontSize, color);
}

const TextMeasurer& RichText::Measurer() {
    if (auto* bound = GetRuntime().Services().TryResolve<TextMeasurer>()) {
        return *bound;
    }
    return fallbackMeasurer;
}

const RichTextMarkup& RichText::Markup() {
    // The colour is part of every glyph's style, so a colour change re-parses too (cheap:
    // colours change only in tweens of images, rarely of texts).
    // The direction decides which of the two texts shows, without touching either.
    const std::string& source = ShownText();
    const float cutWidth = CutWidth();
    if (markupRevision != contentRevision || !(markupColor == color) || markupSource != &source ||
        cutWidth != markupCutWidth) {
        if (markupSource != &source || cutWidth != markupCutWidth) {
            shapedRevision = 0;  // other characters need shaping again
        }
        markup = TakeApart(source);
        if (cutWidth > 0) {
            // Shaped whole to see what fits; kept as the shaping when nothing was cut.
            ShapedText whole = Measurer().Shape(markup, Language());
            if (!CutWithEllipsis(markup, whole, Measurer(), Language(), cutWidth)) {
                shaped = std::move(whole);
                shapedRevision = contentRevision;
            }
        }
        markupCutWidth = cutWidth;
        markupRevision = contentRevision;
        markupColor = color;
        markupSource = &source;
        layoutRevision = 0;
    }
    return markup;
}

std::string_view RichText::Language() {
    if (const auto* language = GetRuntime().Services().TryResolve<TextLanguage>()) {
        return language->TextLanguageCode();
    }
    return {};
}

const ShapedText& RichText::Shaped() {
    const RichTextMarkup& parsed = Markup();
    if (shapedRevision != markupRevision) {
        // The language is looked up only when the text changed: a switch of language changes
        // every localized text, and a text that stays the same needs no new forms.
        shaped = Measurer().Shape(parsed, Language());
        shapedRevision = markupRevision;
    }
    return shaped;
}

TextExtent RichText::Measure(float wrapAt) {
    if (markupRevision == contentRevision && shapedRevision == markupRevision &&
        markupSource == &ShownText() && !ellipsis) {
        return MeasureText(markup, shaped, Measurer(), fontSize, wrapAt);
    }
    // A text measured but not drawn keeps only its sizes: a long list measures every item
    // for its height and draws the few on screen, and the markup and shaping of the others
    // would be most of its memory. Colour plays no part in a size.
    const RichTextMarkup parsed = TakeApart(ShownText());
    return MeasureText(parsed, Measurer().Shape(parsed, Language()), Measurer(), fontSize, wrapAt);
}

const TextLayout& RichText::Layout() {
    const ShapedText& shapedText = Shaped();
    Rect area;
    if (auto* rect = GetRectTransform()) {
        area = rect->CanvasRect();
    }
    const TextAlignment placed = PlacedAlignment();
    if (layoutRevision != markupRevision || area.width != layoutArea.width ||
        area.height != layoutArea.height || placed != layoutAlignment) {
        layout = LayOutText(markup, shapedText, Measurer(), fontSize, area, wordWrap && !ellipsis,
                            placed);
        layoutRevision = markupRevision;
        layoutArea = area;
        layoutAlignment = placed;
    } else if (area.x != layoutArea.x || area.y != layoutArea.y) {
        // Only moved (a scrolled list): the same lines, somewhere else.
        MoveTextLayout(layout, {area.x - layoutArea.x, area.y - layoutArea.y});
        layoutArea = area;
    }
    return layout;
}

int RichText::FindIntersectingLink(Vector2 screenPoint) {
    auto* rect = GetRectTransform();
    if (rect == nullptr) {
        return -1;
    }
    const float scale = rect->ScaleFactor();
    const Vector2 point{screenPoint.x / scale, screenPoint.y / scale};
    const TextLayout& laidOut = Layout();
    for (std::size_t i = 0; i < laidOut.characterBoxes.size(); ++i) {
        const int link = markup.styles[i].link;
        if (link >= 0 && laidOut.characterBoxes[i].Contains(point)) {
            return link;
        }
    }
    return -1;
}

std::vector<Rect> RichText::LinkBoxes(std::size_t index) {
    std::vector<Rect> boxes;
    auto* rect = GetRectTransform();
    const auto& links = Links();
    if (rect == nullptr || index >= links.size()) {
        return boxes;
    }
    const TextLink& link = links[index];
    const TextLayout& laidOut = Layout();
    const float scale = rect->ScaleFactor();
    for (int i = link.firstCharacterIndex; i < link.firstCharacterIndex + link.length; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at < laidOut.characterBoxes.size() && laidOut.characterBoxes[at].width > 0) {
            const Rect& box = laidOut.characterBoxes[at];
            boxes.push_back({box.x * scale, box.y * scale, box.width * scale, box.height * scale});
        }
    }
    return boxes;
}

std::optional<Rect> RichText::LinkArea(std::size_t index) {
    const std::vector<Rect> boxes = LinkBoxes(index);
    if (boxes.empty()) {
        return std::nullopt;
    }
    float x0 = boxes.front().x;
    float y0 = boxes.front().y;
    float x1 = boxes.front().XMax();
    float y1 = boxes.front().YMax();
    for (const Rect& box : boxes) {
        x0 = std::min(x0, box.x);
        y0 = std::min(y0, box.y);
        x1 = std::max(x1, box.XMax());
        y1 = std::max(y1, box.YMax());
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vector2> RichText::LinkPoint(std::size_t index) {
    const std::vector<Rect> boxes = LinkBoxes(index);
    if (boxes.empty()) {
        return std::nullopt;
    }
    const Rect& middle = boxes[boxes.size() / 2];
    return Vector2{middle.x + middle.width / 2, middle.y + middle.height / 2};
}

// Size fitters ask every layout pass; the answers hold until the text changes.
float RichText::PreferredWidth() {
    if (preferredWidthRevision != contentRevision) {
        preferredWidth = Measure(0).width;
        preferredWidthRevision = contentRevision;
    }
    return preferredWidth;
}

float RichText::PreferredHeight(float width) {
    const float wrapAt = wordWrap && !ellipsis ? width : 0;
    if (preferredHeightRevision != contentRevision || preferredHeightWidth != wrapAt) {
        preferredHeight = Measure(wrapAt).height;
        preferredHeightRevision = contentRevision;
        preferredHeightWidth = wrapAt;
    }
    return preferredHeight;
}

void RichText::Reflect(Reflector& reflector) {
    Graphic::Reflect(reflector);
    reflector.Field("text", text);
    reflector.Field("fontSize", fontSize);
    reflector.Field("alignment", alignment);
    reflector.Field("wordWrap", wordWrap);
    reflector.Field("ellipsis", ellipsis);
    reflector.Field("rightToLeftText", rightToLeftText);
    reflector.Field("richText", richText);
}

}  // namespace Engine
