#include "engine/ui/rich_text.h"

#include "engine/localization/localization.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"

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

void RichText::SetWordWrap(bool value) {
    wordWrap = value;
    Touch();
}

std::string RichText::VisibleText() {
    return Markup().VisibleText();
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
    if (markupRevision != contentRevision || !(markupColor == color)) {
        markup = ParseRichText(text, fontSize, color);
        markupRevision = contentRevision;
        markupColor = color;
        layoutRevision = 0;
    }
    return markup;
}

std::string_view RichText::Language() {
    if (auto* localization = GetRuntime().Services().TryResolve<Localization>()) {
        if (const Locale* locale = localization->SelectedLocale()) {
            return locale->Code();
        }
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
    if (markupRevision == contentRevision && shapedRevision == markupRevision) {
        return MeasureText(markup, shaped, Measurer(), fontSize, wrapAt);
    }
    // A text measured but not drawn keeps only its sizes: a long list measures every item
    // for its height and draws the few on screen, and the markup and shaping of the others
    // would be most of its memory. Colour plays no part in a size.
    const RichTextMarkup parsed = ParseRichText(text, fontSize, color);
    return MeasureText(parsed, Measurer().Shape(parsed, Language()), Measurer(), fontSize, wrapAt);
}

const TextLayout& RichText::Layout() {
    const ShapedText& shapedText = Shaped();
    Rect area;
    if (auto* rect = GetRectTransform()) {
        area = rect->CanvasRect();
    }
    if (layoutRevision != markupRevision || !(area == layoutArea)) {
        layout = LayOutText(markup, shapedText, Measurer(), fontSize, area, wordWrap, alignment);
        layoutRevision = markupRevision;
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

// Size fitters ask every layout pass; the answers hold until the text changes.
float RichText::PreferredWidth() {
    if (preferredWidthRevision != contentRevision) {
        preferredWidth = Measure(0).width;
        preferredWidthRevision = contentRevision;
    }
    return preferredWidth;
}

float RichText::PreferredHeight(float width) {
    const float wrapAt = wordWrap ? width : 0;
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
}

}  // namespace Engine
