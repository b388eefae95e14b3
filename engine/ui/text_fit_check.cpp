#include "engine/ui/text_fit_check.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/toggle.h"

namespace Engine {
namespace {

// A unit of the 1080-wide canvas is under half a pixel in the phone-sized window: less than
// that is float error or a hairline of antialiasing, more is a clip a reader can see.
constexpr float Tolerance = 1.0f;
// Below this alpha an image lets what lies under it show through.
constexpr float OpaqueAlpha = 0.99f;

const Rect Everywhere{-std::numeric_limits<float>::max() / 4,
                      -std::numeric_limits<float>::max() / 4, std::numeric_limits<float>::max() / 2,
                      std::numeric_limits<float>::max() / 2};

Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0 && a.height <= 0) {
        return b;
    }
    if (b.width <= 0 && b.height <= 0) {
        return a;
    }
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - Tolerance && inner.y >= outer.y - Tolerance &&
           inner.XMax() <= outer.XMax() + Tolerance && inner.YMax() <= outer.YMax() + Tolerance;
}

bool Meets(const Rect& r) {
    return r.width > Tolerance && r.height > Tolerance;
}

// What moves content inside a viewport: a scroll view, or a strip that pages sideways.
struct Scroller {
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = false;
};

std::optional<Scroller> ScrollerOn(const SceneObject& object) {
    if (const auto* view = object.GetComponent<ScrollRect>(); view != nullptr && view->Enabled()) {
        return Scroller{view->Viewport(), view->Content(), view->Horizontal(), view->Vertical()};
    }
    if (const auto* strip = object.GetComponent<ScrollSnap>();
        strip != nullptr && strip->Enabled()) {
        return Scroller{strip->Viewport(), strip->Content(), true, false};
    }
    return std::nullopt;
}

// The mask's rectangle, reaching as far as the content that `scroller` moves inside it along
// the axes it moves it.
Rect Reach(const Rect& mask, const Scroller* scroller) {
    if (scroller == nullptr || scroller->content == nullptr) {
        return mask;
    }
    const Rect content = scroller->content->CanvasRect();
    Rect reach = mask;
    if (scroller->horizontal) {
        reach.x = std::min(mask.x, content.x);
        reach.width = std::max(mask.XMax(), content.XMax()) - reach.x;
    }
    if (scroller->vertical) {
        reach.y = std::min(mask.y, content.y);
        reach.height = std::max(mask.YMax(), content.YMax()) - reach.y;
    }
    return reach;
}

struct Drawn {
    Graphic* graphic = nullptr;
    int order = 0;                // the canvas's sorting order
    Rect shown = Everywhere;      // what the masks above let show now
    Rect reach = Everywhere;      // what they let show at some scroll position
    SceneObject* mask = nullptr;  // the nearest mask above, or null
    bool checked = false;         // below the root the check was asked for
    std::vector<Rect> lines;      // a text's laid-out lines, each with its ink
    Rect laidOut;                 // the lines without their ink
    Rect whole;                   // with it
};

struct Walk {
    SceneObject* root = nullptr;
    std::vector<Drawn> found;
    std::vector<Scroller> scrollers;            // those above, innermost last
    std::unordered_set<const Graphic*> hidden;  // checks of toggles that are off

    void Visit(SceneObject& object, Drawn state) {
        if (!object.ActiveSelf() || object.IsDestroyed()) {
            return;
        }
        state.checked = state.checked || &object == root;
        if (auto* canvas = object.GetComponent<Canvas>()) {
            state.order = canvas->SortingOrder();
            if (state.mask == nullptr) {
                state.shown = Intersect(state.shown, canvas->CanvasArea());
                state.reach = Intersect(state.reach, state.shown);
            }
        }
        auto* rect = object.GetComponent<RectTransform>();
        for (const auto& component : object.Components()) {
            if (const auto* toggle = dynamic_cast<const Toggle*>(component.get());
                toggle != nullptr && !toggle->IsOn() && toggle->CheckGraphic() != nullptr) {
                hidden.insert(toggle->CheckGraphic());
            }
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic != nullptr && rect != nullptr && graphic->Enabled() &&
                !graphic->IsDestroyed()) {
                Drawn entry = state;
                entry.graphic = graphic;
                found.push_back(entry);
            }
        }
        const std::optional<Scroller> scroller = ScrollerOn(object);
        if (scroller) {
            scrollers.push_back(*scroller);
        }
        if (rect != nullptr && object.GetComponent<RectMask2D>() != nullptr) {
            const Rect area = rect->CanvasRect();
            const Scroller* owner = nullptr;
            for (const Scroller& above : scrollers) {
                if (above.viewport == rect) {
                    owner = &above;
                }
            }
            state.shown = Intersect(state.shown, area);
            state.reach = Reach(Intersect(state.reach, area), owner);
            state.mask = &object;
        }
        for (const auto& child : object.Children()) {
            Visit(*child, state);
        }
        if (scroller) {
            scrollers.pop_back();
        }
    }
};

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == 0x3000;
}

}  // namespace

TextLineBoxes FindTextLineBoxes(const RichTextMarkup& markup, const TextLayout& layout,
                                const TextMeasurer* measurer) {
    std::vector<Rect> lines(layout.lines.size());
    std::vector<std::size_t> lineOf(markup.characters.size(), 0);
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        const TextLayoutLine& line = layout.lines[l];
        for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            lineOf[at] = l;
            if (!IsBlank(markup.characters[at]) && layout.characterBoxes[at].width > 0) {
                lines[l] = Union(lines[l], layout.characterBoxes[at]);
            }
        }
    }
    TextLineBoxes found;
    for (const Rect& line : lines) {
        found.laidOut = Union(found.laidOut, line);
    }
    if (measurer != nullptr) {
        for (const PlacedGlyph& glyph : layout.glyphs) {
            const auto at = static_cast<std::size_t>(glyph.character);
            if (IsBlank(markup.characters[at])) {
                continue;
            }
            const std::optional<Rect> ink =
                measurer->GlyphInk(glyph.face, glyph.glyph, markup.styles[at].size);
            if (ink && ink->width > 0 && ink->height > 0) {
                lines[lineOf[at]] =
                    Union(lines[lineOf[at]], Rect{glyph.origin.x + ink->x, glyph.origin.y + ink->y,
                                                  ink->width, ink->height});
            }
        }
    }
    std::erase_if(lines, [](const Rect& r) { return r.width <= 0 && r.height <= 0; });
    found.inked = std::move(lines);
    return found;
}

namespace {

// The text's lines as drawn; no lines when nothing of it shows.
TextLineBoxes LineBoxes(RichText& text) {
    return FindTextLineBoxes(text.Markup(), text.Layout(),
                             text.GetRuntime().Services().TryResolve<TextMeasurer>());
}

bool IsOpaqueImage(const Drawn& entry) {
    return dynamic_cast<const Image*>(entry.graphic) != nullptr &&
           entry.graphic->Color().a >= OpaqueAlpha;
}

Rect ShownRect(const Drawn& entry) {
    return Intersect(entry.graphic->GetRectTransform()->CanvasRect(), entry.shown);
}

// Whether an opaque image drawn after `from` and before `to` (draw-list indices) covers `area`.
bool CoveredBetween(const std::vector<Drawn>& drawn, std::size_t from, std::size_t to,
                    const Rect& area) {
    for (std::size_t k = from + 1; k < to; ++k) {
        if (IsOpaqueImage(drawn[k])) {
            const Rect cover = ShownRect(drawn[k]);
            if (cover.width > 0 && Holds(cover, area)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<TextFitProblem> FindTextFitProblems(SceneObject& root) {
    std::vector<TextFitProblem> problems;
    if (!root.ActiveInHierarchy()) {
        return problems;
    }
    Walk walk;
    walk.root = &root;
    walk.Visit(root.GetRuntime().Root(), Drawn{});
    std::vector<Drawn>& drawn = walk.found;
    std::erase_if(drawn, [&](const Drawn& entry) { return walk.hidden.contains(entry.graphic); });
    // Canvases stack by sorting order, equal ones in scene order, as the window draws them.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Drawn& a, const Drawn& b) { return a.order < b.order; });

    std::vector<std::size_t> texts;  // indices into `drawn` of the texts shown
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        Drawn& entry = drawn[i];
        auto* text = dynamic_cast<RichText*>(entry.graphic);
        if (text == nullptr || !entry.checked || text->Color().a <= 0) {
            continue;
        }
        TextLineBoxes lines = LineBoxes(*text);
        entry.lines = std::move(lines.inked);
        entry.laidOut = lines.laidOut;
        for (const Rect& line : entry.lines) {
            entry.whole = Union(entry.whole, line);
        }
        // What it shows through: its mask, whatever the scroll position, else its lines.
        const Rect window =
            entry.mask != nullptr ? entry.shown : Intersect(entry.whole, entry.shown);
        if (entry.lines.empty() || !Meets(Intersect(entry.whole, entry.reach)) || !Meets(window) ||
            CoveredBetween(drawn, i, drawn.size(), window)) {
            continue;  // nothing of it can show
        }
        texts.push_back(i);
        const Rect box = text->GetRectTransform()->CanvasRect();
        if (!Holds(box, entry.laidOut)) {
            problems.push_back({TextFitProblem::Kind::RunsOut, text, nullptr, box, entry.laidOut});
        }
        if (!Holds(entry.reach, entry.whole)) {
            problems.push_back(
                {TextFitProblem::Kind::Cut, text, entry.mask, entry.reach, entry.whole});
        }
    }
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            const Drawn& first = drawn[texts[a]];
            const Drawn& second = drawn[texts[b]];
            // Texts in one scroll view meet wherever it scrolls; else only where both show.
            const Rect where =
                first.mask == second.mask ? first.reach : Intersect(first.shown, second.shown);
            std::optional<Rect> meeting;
            for (const Rect& one : first.lines) {
                for (const Rect& other : second.lines) {
                    const Rect both = Intersect(Intersect(one, other), where);
                    if (!meeting && Meets(both) &&
                        !CoveredBetween(drawn, texts[a], texts[b], both)) {
                        meeting = both;
                    }
                }
            }
            if (meeting) {
                problems.push_back({TextFitProblem::Kind::Overlaps,
                                    static_cast<RichText*>(first.graphic),
                                    &second.graphic->Object(), *meeting, first.whole});
            }
        }
    }
    return problems;
}

}  // namespace Engine
