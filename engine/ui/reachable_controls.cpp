#include "engine/ui/reachable_controls.h"

#include <algorithm>
#include <array>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/selectable.h"

namespace Engine {

namespace {

bool Empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

// Half a pixel of slack: a backdrop laid out to the same edges as what it covers may land a
// rounding error short of them.
constexpr float Slack = 0.5f;

bool Covers(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x + Slack && outer.y <= inner.y + Slack &&
           outer.XMax() >= inner.XMax() - Slack && outer.YMax() >= inner.YMax() - Slack;
}

bool IsWithin(const SceneObject* object, const SceneObject& ancestor) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

struct Entry {
    int order = 0;
    const SceneObject* object = nullptr;
    Rect area;  // blockers: what they cover; controls and strips: where a pointer reaches them
    Rect visible;
    Rect clip;  // the masks above and the screen
    Selectable* control = nullptr;
    RichText* text = nullptr;  // a text whose links take clicks
    ScrollSnap* strip = nullptr;
    ScrollRect* view = nullptr;

    [[nodiscard]] bool Blocker() const {
        return control == nullptr && text == nullptr && strip == nullptr && view == nullptr;
    }
};

bool TakesClicks(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyed() && component->Enabled() &&
            dynamic_cast<const PointerClickHandler*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

struct Walk {
    Rect screen;
    std::vector<Entry> entries;

    void Visit(SceneObject& object, int order, bool clipped, Rect clip) {
        if (!object.ActiveSelf() || object.IsDestroyed()) {
            return;
        }
        if (auto* canvas = object.GetComponent<Canvas>()) {
            order = canvas->SortingOrder();
        }
        auto* rect = object.GetComponent<RectTransform>();
        if (rect != nullptr) {
            const Rect world = rect->WorldRect();
            const Rect visible = Intersect(clipped ? Intersect(world, clip) : world, screen);
            // Scrolled away, it is reached where its scroll view shows it.
            const Rect reach = Empty(visible) && clipped ? Intersect(clip, screen) : visible;
            for (const auto& component : object.Components()) {
                if (component->IsDestroyed() || !component->Enabled()) {
                    continue;
                }
                Entry entry{order, &object, reach, visible,
                            clipped ? Intersect(clip, screen) : screen};
                if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
                    auto* text = dynamic_cast<RichText*>(graphic);
                    if (text != nullptr && !text->Links().empty() && TakesClicks(object)) {
                        Entry links = entry;
                        links.text = text;
                        entries.push_back(links);
                    }
                    if (!graphic->RaycastTarget()) {
                        continue;
                    }
                    entry.area = clipped ? Intersect(world, clip) : world;
                } else if (auto* control = dynamic_cast<Selectable*>(component.get())) {
                    entry.control = control;
                } else if (auto* strip = dynamic_cast<ScrollSnap*>(component.get())) {
                    entry.strip = strip;
                } else if (auto* view = dynamic_cast<ScrollRect*>(component.get())) {
                    entry.view = view;
                } else {
                    continue;
                }
                entries.push_back(entry);
            }
            if (object.GetComponent<RectMask2D>() != nullptr) {
                clip = clipped ? Intersect(clip, world) : world;
                clipped = true;
            }
        }
        for (const auto& child : object.Children()) {
            Visit(*child, order, clipped, clip);
        }
    }
};

// The blockers drawn above the entry being judged. A blocker that covers a rectangle holds its
// centre, so each blocker is filed under the cells of a coarse grid over the screen that it
// overlaps and a control asks only the cell of its centre: the items of a long list check the
// few blockers around them and the backdrops, not every blocker drawn after them.
class BlockersAbove {
public:
    explicit BlockersAbove(const Rect& screen) : screen(screen) {}

    void Add(const Entry& blocker) {
        if (Empty(blocker.area)) {
            return;
        }
        const int x0 = Column(blocker.area.x - Slack);
        const int x1 = Column(blocker.area.XMax() + Slack);
        const int y0 = Row(blocker.area.y - Slack);
        const int y1 = Row(blocker.area.YMax() + Slack);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                cells[static_cast<std::size_t>(y * Cells + x)].push_back(&blocker);
            }
        }
    }

    [[nodiscard]] bool Cover(const Entry& target) const {
        const Rect& area = target.area;
        const auto& cell = cells[static_cast<std::size_t>(Row(area.y + area.height / 2) * Cells +
                                                          Column(area.x + area.width / 2))];
        for (const Entry* above : cell) {
            // The rectangle test first: it is cheap and almost always false.
            if (Covers(above->area, area) && !IsWithin(above->object, *target.object)) {
                return true;
            }
        }
        return false;
    }

private:
    static constexpr int Cells = 8;

    // Out-of-screen places clamp to the edge cells, which keeps every blocker that reaches
    // into the screen filed where its on-screen part lies.
    [[nodiscard]] static int Cell(float at, float start, float length) {
        if (!(length > 0)) {
            return 0;
        }
        const float cell = (at - start) / length * Cells;
        return cell < 0 ? 0 : cell >= Cells ? Cells - 1 : static_cast<int>(cell);
    }
    [[nodiscard]] int Column(float x) const { return Cell(x, screen.x, screen.width); }
    [[nodiscard]] int Row(float y) const { return Cell(y, screen.y, screen.height); }

    Rect screen;
    std::array<std::vector<const Entry*>, static_cast<std::size_t>(Cells* Cells)> cells;
};

}  // namespace

ReachableUi FindReachableUi(SceneObject& root, const Rect& screen) {
    ReachableUi found;
    if (!root.ActiveInHierarchy()) {
        return found;
    }
    Walk walk{screen, {}};
    walk.Visit(root, 0, false, {});
    std::stable_sort(walk.entries.begin(), walk.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // From the topmost down, so that the blockers filed are exactly those drawn above.
    std::vector<bool> covered(walk.entries.size());
    BlockersAbove above(screen);
    for (std::size_t i = walk.entries.size(); i-- > 0;) {
        const Entry& entry = walk.entries[i];
        if (entry.Blocker()) {
            above.Add(entry);
        } else {
            covered[i] = Empty(entry.area) || above.Cover(entry);
        }
    }
    for (std::size_t i = 0; i < walk.entries.size(); ++i) {
        const Entry& entry = walk.entries[i];
        if (entry.Blocker() || covered[i]) {
            continue;
        }
        if (entry.control != nullptr) {
            found.stops.push_back({entry.control, nullptr, 0, entry.visible});
        } else if (entry.text != nullptr) {
            for (std::size_t link = 0; link < entry.text->Links().size(); ++link) {
                const auto area = entry.text->LinkArea(link);
                const Rect visible = area ? Intersect(*area, entry.clip) : Rect{};
                found.stops.push_back(
                    {nullptr, entry.text, link, Empty(visible) ? Rect{} : visible});
            }
        } else if (entry.strip != nullptr) {
            found.strips.push_back({entry.strip, entry.visible});
        } else {
            found.views.push_back({entry.view, entry.visible});
        }
    }
    return found;
}

Rect VisibleRect(const SceneObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    return rect != nullptr ? VisibleRect(object, rect->WorldRect()) : Rect{};
}

Rect VisibleRect(const SceneObject& object, Rect area) {
    Rect visible = area;
    for (const SceneObject* above = object.Parent(); above != nullptr; above = above->Parent()) {
        if (above->GetComponent<RectMask2D>() != nullptr) {
            if (auto* mask = above->GetComponent<RectTransform>()) {
                visible = Intersect(visible, mask->WorldRect());
            }
        }
    }
    return Empty(visible) ? Rect{} : visible;
}

}  // namespace Engine
