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

const ShapedText& RichText::Shaped() {
    const RichTextMarkup& parsed = Markup();
    if (shapedRevision != markupRevision) {
        // The language is looked up only when the text changed: a switch of language changes
        // every localized text, and a text that stays the same needs no new forms.
        std::string_view language;
        if (auto* localization = GetRuntime().Services().TryResolve<Localization>()) {
            if (const Locale* locale = localization->SelectedLocale()) {
                language = locale->Code();
            }
        }
        shaped = Measurer().Shape(parsed, language);
        shapedRevision = markupRevision;
    }
    return shaped;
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
    const ShapedText& shapedText = Shaped();
    if (preferredWidthRevision != markupRevision) {
        preferredWidth = MeasureText(markup, shapedText, Measurer(), fontSize, 0).width;
        preferredWidthRevision = markupRevision;
    }
    return preferredWidth;
}

float RichText::PreferredHeight(float width) {
    const ShapedText& shapedText = Shaped();
    const float wrapAt = wordWrap ? width : 0;
    if (preferredHeightRevision != markupRevision || preferredHeightWidth != wrapAt) {
        preferredHeight = MeasureText(markup, shapedText, Measurer(), fontSize, wrapAt).height;
        preferredHeightRevision = markupRevision;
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
