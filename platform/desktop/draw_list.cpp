/*
 * Turns the scene tree into a flat, back-to-front list of fills, pictures and texts for one frame.
 * Walk goes depth first, collecting items with their canvas order in `found` and noting control
 * states in `hidden` and `tints`. CollectDrawList then sorts the items and applies the notes,
 * which has to wait for the end of the walk because a control may be visited before or after the
 * graphic it affects.
 */
#include "platform/desktop/draw_list.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "platform/desktop/palette.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Factors for a graphic's colour; the defaults leave it as it is.
struct Tint {
    float shade = 1;
    float alpha = 1;
};

struct Walk {
    Engine::Rect screen;
    struct Ordered {
        int order;
        DrawItem item;
    };
    std::vector<Ordered> found;
    std::unordered_set<const Engine::Graphic*> hidden;       // checks of toggles that are off
    std::unordered_map<const Engine::Graphic*, Tint> tints;  // targets of selectables

    // `order` and `clip` are passed by value, so what an object changes reaches its own subtree
    // and not its siblings.
    void Visit(Engine::SceneObject& object, int order, bool clipped, Engine::Rect clip) {
        if (!object.ActiveSelf() || object.IsDestroyed()) {
            return;
        }
        if (auto* canvas = object.GetComponent<Engine::Canvas>()) {
            // A nested canvas replaces the order it inherits rather than adding to it.
            order = canvas->SortingOrder();
        }
        auto* rect = object.GetComponent<Engine::RectTransform>();
        for (const auto& component : object.Components()) {
            if (component->IsDestroyed() || !component->Enabled()) {
                continue;
            }
            if (auto* graphic = dynamic_cast<Engine::Graphic*>(component.get());
                graphic != nullptr && rect != nullptr) {
                Add(*graphic, *rect, order, clipped, clip);
            }
            if (auto* selectable = dynamic_cast<Engine::Selectable*>(component.get())) {
                Note(*selectable, object);
            }
        }
        // Set after the object's own graphics were added, so a mask cuts its children but not
        // itself. Nested masks narrow the clip to what they have in common.
        if (rect != nullptr && object.GetComponent<Engine::RectMask2D>() != nullptr) {
            clip = clipped ? Intersect(clip, rect->WorldRect()) : rect->WorldRect();
            clipped = true;
        }
        for (const auto& child : object.Children()) {
            Visit(*child, order, clipped, clip);
        }
        // Added after the children, so that the stable sort keeps the thumb over content of the
        // same order. It carries the order but no clip.
        if (auto* view = object.GetComponent<Engine::ScrollRect>();
            view != nullptr && view->Enabled()) {
            AddScrollIndicator(*view, order);
        }
    }

    // A thin thumb along the end edge of a vertical view whose content is taller than it
    // (the right one, the left one while the layout is mirrored), as a phone shows one: how
    // much of the content shows and where. Drawn over the content.
    void AddScrollIndicator(Engine::ScrollRect& view, int order) {
        Engine::RectTransform* viewport = view.Viewport();
        Engine::RectTransform* content = view.Content();
        if (!view.Vertical() || viewport == nullptr || content == nullptr) {
            return;
        }
        const Engine::Rect shown = viewport->WorldRect();
        const Engine::Rect whole = content->WorldRect();
        // Half a pixel of slack keeps rounding from showing a thumb on content that just fits.
        // Past this test `whole.height` is above 0 and can divide.
        if (whole.height <= shown.height + 0.5f || shown.height <= 0) {
            return;
        }
        const float scale = viewport->ScaleFactor();
        const float width = 10 * scale;
        const float inset = 6 * scale;
        const float track = shown.height - 2 * inset;
        // At scale 1, a view of 800 over content of 2000 has a track of 788 and a thumb of 315.2.
        // Content of 20000 would give 31.5, which is raised to 60 to stay visible.
        const float thumb = std::max(track * shown.height / whole.height, 60 * scale);
        // Position 1 is the top of the content and gives 0; position 0 gives the rest of the
        // track, 472.8 in the first case above. The outer max keeps it from going negative in a
        // view too short for the smallest thumb.
        const float fromTop = (1 - std::clamp(view.VerticalNormalizedPosition(), 0.0f, 1.0f)) *
                              std::max(track - thumb, 0.0f);
        DrawItem item;
        const float x = viewport->Mirrored() ? shown.x + inset : shown.XMax() - width - inset;
        // With y up, the offset is taken down from YMax, and the thumb's height once more to reach
        // its bottom edge.
        item.rect = {x, shown.YMax() - inset - fromTop - thumb, width, thumb};
        item.color = {Palette::Muted.r, Palette::Muted.g, Palette::Muted.b, 0.8f};
        item.scale = scale;
        found.push_back({order, item});
    }

    void Add(Engine::Graphic& graphic, Engine::RectTransform& rect, int order, bool clipped,
             const Engine::Rect& clip) {
        DrawItem item;
        item.graphic = &graphic;
        item.rect = rect.WorldRect();
        // A fill or picture that a mask cuts away whole, or that lies off the screen, is not
        // drawn (a list's rows kept beyond its viewport). Texts stay: their lines may run out
        // of their rectangles.
        const bool isText = dynamic_cast<Engine::RichText*>(&graphic) != nullptr;
        if (!isText && ((clipped && !item.rect.Overlaps(clip)) || !item.rect.Overlaps(screen))) {
            return;
        }
        // The plain colour; the tint is multiplied in once the walk is over.
        item.color = graphic.Color();
        item.scale = rect.ScaleFactor();
        item.clipped = clipped;
        item.clip = clip;
        // An image without a sprite matches neither branch and stays a Fill in its own colour.
        if (auto* text = dynamic_cast<Engine::RichText*>(&graphic)) {
            item.kind = DrawItem::Kind::Text;
            item.text = text;
        } else if (auto* image = dynamic_cast<Engine::Image*>(&graphic);
                   image != nullptr && image->Sprite() != nullptr) {
            item.kind = DrawItem::Kind::Sprite;
            item.sprite = image->Sprite();
            item.preserveAspect = image->PreserveAspect();
        }
        found.push_back({order, item});
    }

    void Note(const Engine::Selectable& selectable, const Engine::SceneObject& object) {
        const Engine::Graphic* target = selectable.TargetGraphic();
        if (target == nullptr) {
            target = object.GetComponent<Engine::Graphic>();
        }
        if (target != nullptr) {
            // Stored even when it changes nothing, so of two selectables with one target the later
            // visited decides.
            Tint tint;
            if (!selectable.Interactable()) {
                tint = {DisabledShade, DisabledAlpha};
            } else if (selectable.IsPressed()) {
                tint = {PressedShade, 1};
            }
            tints[target] = tint;
        }
        if (const auto* toggle = dynamic_cast<const Engine::Toggle*>(&selectable);
            toggle != nullptr && !toggle->IsOn() && toggle->CheckGraphic() != nullptr) {
            hidden.insert(toggle->CheckGraphic());
        }
    }
};

}  // namespace

DrawList CollectDrawList(Engine::SceneObject& root, const Engine::Rect& screen) {
    DrawList list;
    // Visit tests an object's own flag alone, so inactive ancestors of the root have to be caught
    // here.
    if (!root.ActiveInHierarchy()) {
        return list;
    }
    Walk walk;
    walk.screen = screen;
    walk.Visit(root, 0, false, {});
    // Must be stable: equal orders keep the walk's sequence, which puts children over parents and
    // later siblings over earlier ones.
    std::stable_sort(
        walk.found.begin(), walk.found.end(),
        [](const Walk::Ordered& a, const Walk::Ordered& b) { return a.order < b.order; });
    list.items.reserve(walk.found.size());
    for (auto& entry : walk.found) {
        DrawItem& item = entry.item;
        // A scroll thumb has a null graphic. Note stores no null in either container, so thumbs
        // are neither hidden nor tinted.
        if (walk.hidden.contains(item.graphic)) {
            continue;
        }
        if (const auto tint = walk.tints.find(item.graphic); tint != walk.tints.end()) {
            item.color.r *= tint->second.shade;
            item.color.g *= tint->second.shade;
            item.color.b *= tint->second.shade;
            item.color.a *= tint->second.alpha;
            item.shade = tint->second.shade;
            item.alphaScale = tint->second.alpha;
        }
        if (item.color.a <= 0) {
            continue;
        }
        // Items come back to front, so those already in the list lie beneath this one. Alpha is
        // tested after the tint: a disabled background at 0.5 clears nothing. Sprites do not
        // count, as their pixels may be transparent.
        if (item.kind == DrawItem::Kind::Fill && item.color.a >= 1 && !item.clipped &&
            item.rect.x <= screen.x && item.rect.y <= screen.y &&
            item.rect.XMax() >= screen.XMax() && item.rect.YMax() >= screen.YMax()) {
            list.items.clear();
        }
        list.items.push_back(item);
    }
    return list;
}

}  // namespace Larkspur::Platform::Desktop
