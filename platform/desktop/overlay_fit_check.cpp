/*
 * Lays out the labels among the overlays' shapes and reports those that leave their box, leave the
 * screen or collide. A first pass goes through the shapes from bottom to top, tests each visible
 * label by itself and keeps its line boxes with its place in the drawing order. A second pass
 * compares the kept labels in pairs and uses those places to look for a rectangle drawn between
 * the two. OverlayFitCheck asks the overlays for their shapes at each call, so no result is
 * carried over from an earlier check.
 */
#include "platform/desktop/overlay_fit_check.h"

#include <algorithm>
#include <optional>

#include "engine/ui/screen.h"
#include "engine/ui/text_measurer.h"
#include "platform/desktop/overlay_label.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Kind = Engine::TextFitProblem::Kind;

// Less than a pixel is rounding or a hairline of antialiasing, as in the scene's check.
constexpr float Tolerance = 1.0f;
// Palette::Scrim, with an alpha of 0.55, stays below this, so labels under a scrim are still
// checked.
constexpr float OpaqueAlpha = 0.99f;

// Each side of `inner` may stick out by up to Tolerance: an outer box ending at 100 holds one
// ending at 101, but not one ending at 101.5.
bool Holds(const Engine::Rect& outer, const Engine::Rect& inner) {
    return inner.x >= outer.x - Tolerance && inner.y >= outer.y - Tolerance &&
           inner.XMax() <= outer.XMax() + Tolerance && inner.YMax() <= outer.YMax() + Tolerance;
}

bool Meets(const Engine::Rect& r) {
    return r.width > Tolerance && r.height > Tolerance;
}

// `boxes` must not be empty, since the first box is the starting value; FindOverlayFitProblems
// skips labels without inked lines before calling this.
Engine::Rect Around(const std::vector<Engine::Rect>& boxes) {
    Engine::Rect around = boxes.front();
    for (const Engine::Rect& box : boxes) {
        const float x0 = std::min(around.x, box.x);
        const float y0 = std::min(around.y, box.y);
        around = {x0, y0, std::max(around.XMax(), box.XMax()) - x0,
                  std::max(around.YMax(), box.YMax()) - y0};
    }
    return around;
}

// Whether an opaque rectangle among shapes `from` + 1 to `to` - 1 covers `area`.
bool CoveredBetween(const std::vector<OverlayShape>& shapes, std::size_t from, std::size_t to,
                    const Engine::Rect& area) {
    for (std::size_t k = from + 1; k < to; ++k) {
        const OverlayShape& shape = shapes[k];
        // One rectangle has to cover the whole area by itself; two that cover half each do not
        // count.
        if (shape.text.empty() && shape.color.a >= OpaqueAlpha && Holds(shape.rect, area)) {
            return true;
        }
    }
    return false;
}

struct Label {
    std::size_t index = 0;
    std::vector<Engine::Rect> lines;
};

}  // namespace

std::vector<Console::OverlayTextProblem> FindOverlayFitProblems(
    const std::vector<OverlayShape>& shapes, const Engine::Rect& screen,
    const Engine::TextMeasurer& measurer) {
    std::vector<Console::OverlayTextProblem> problems;
    std::vector<Label> shown;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const OverlayShape& shape = shapes[i];
        if (shape.text.empty() || shape.color.a <= 0) {
            continue;
        }
        const FittedLabel label = FitLabel(shape, measurer);
        Engine::TextLineBoxes lines =
            Engine::FindTextLineBoxes(label.markup, label.layout, &measurer);
        if (lines.inked.empty()) {
            continue;
        }
        const Engine::Rect whole = Around(lines.inked);
        if (CoveredBetween(shapes, i, shapes.size(), whole)) {
            continue;
        }
        if (!label.fits) {
            problems.push_back({Kind::RunsOut, shape.text, {}, shape.rect, lines.laidOut});
        }
        if (!Holds(screen, whole)) {
            problems.push_back({Kind::Cut, shape.text, {}, screen, whole});
        }
        // Skipped labels make positions in `shown` differ from those in `shapes`, so the index is
        // kept for CoveredBetween and the texts.
        shown.push_back({i, std::move(lines.inked)});
    }
    for (std::size_t a = 0; a < shown.size(); ++a) {
        // Starting at a + 1 visits each pair once and keeps `a` the lower label, the order
        // CoveredBetween needs.
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            std::optional<Engine::Rect> meeting;
            for (const Engine::Rect& one : shown[a].lines) {
                for (const Engine::Rect& other : shown[b].lines) {
                    const Engine::Rect both = Engine::Intersect(one, other);
                    // Only the first uncovered meeting is kept, so a pair yields at most one
                    // problem however many of its lines touch.
                    if (!meeting && Meets(both) &&
                        !CoveredBetween(shapes, shown[a].index, shown[b].index, both)) {
                        meeting = both;
                    }
                }
            }
            if (meeting) {
                problems.push_back({Kind::Overlaps, shapes[shown[a].index].text,
                                    shapes[shown[b].index].text, *meeting, Around(shown[a].lines)});
            }
        }
    }
    return problems;
}

std::vector<Console::OverlayTextProblem> OverlayFitCheck::FitProblems() {
    return FindOverlayFitProblems(
        overlays.Shapes(screen),
        {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}, measurer);
}

}  // namespace Larkspur::Platform::Desktop
