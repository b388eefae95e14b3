/*
 * Inverts the ordered id list into a table from id to rank, then walks the content's children
 * once, so the cost does not grow with items times shown ids.
 */
#include "app/ui/screens/mods/mod_list_order.h"

#include "app/ui/items/mod_select_scroll_view_item.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"

namespace Larkspur::UI::Mods {

void ShowModsInOrder(Engine::RectTransform& content, const std::vector<int>& shown) {
    // For shown = {4, 1} this becomes {-1, 1, -1, -1, 0}: mod 4 gets pivot y 1, mod 1 gets pivot y
    // 2, and the others are hidden.
    std::vector<int> rankOf;
    for (std::size_t rank = 0; rank < shown.size(); ++rank) {
        const auto id = static_cast<std::size_t>(shown[rank]);
        if (id >= rankOf.size()) {
            rankOf.resize(id + 1, -1);
        }
        rankOf[id] = static_cast<int>(rank);
    }
    for (const auto& child : content.Object().Children()) {
        const auto* item = child->GetComponent<Items::ModSelectScrollViewItem>();
        auto* rect = child->GetComponent<Engine::RectTransform>();
        if (item == nullptr || rect == nullptr) {
            continue;
        }
        // A negative ModId turns into a huge unsigned value, fails the bounds check and is hidden.
        const auto id = static_cast<std::size_t>(item->ModId());
        const int rank = id < rankOf.size() ? rankOf[id] : -1;
        if (rank >= 0) {
            rect->SetPivot({rect->Pivot().x, static_cast<float>(rank + 1)});
        }
        if (child->ActiveSelf() != (rank >= 0)) {
            child->SetActive(rank >= 0);
        }
    }
    // Runs last, once every item has its final active state.
    if (auto* fitter = content.Object().GetComponent<Engine::ContentSizeFitter>()) {
        fitter->Refit();
    }
}

}  // namespace Larkspur::UI::Mods
