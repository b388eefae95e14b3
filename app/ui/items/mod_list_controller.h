#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/indexed_components.h"
#include "engine/ui/shown_items.h"

namespace Engine {
class AssetStore;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Larkspur::Mods {
class ModDescriptionsSO;
namespace Online {
class OnlineCatalogue;
}  // namespace Online
}  // namespace Larkspur::Mods

namespace Larkspur::UI::Items {

class ModSelectScrollViewItem;

// The mod list: shows an ordered sequence of catalogue indices (mod ids) as rows of one
// height in a vertical scroll view, keeping list items only for the rows in view plus a
// margin of `marginRows` above and below, and giving an item that scrolls out to a row that
// scrolls in (ModSelectScrollViewItem::ShowMod). The items are an authored pool, enough for
// the tallest viewport plus both margins; the content's height is set for every row, so the
// scroll view behaves as if all were there.
//
// What it shows:
// - By default every mod of the catalogue, in catalogue order; entries added to the end of
//   the catalogue while the list is up appear at the end of the list, and nothing already on
//   screen moves.
// - SetShownMods(ids) shows exactly those mods in that order (a search, a sort, favourites);
//   the list then no longer follows the catalogue's growth until ShowAllMods(). The scroll
//   position is kept, within the new content's bounds.
// - ShownMods() and ShownCount() say what is shown; RowOf(id) where.
//
// A row that gets an item has come into view: an online mod's picture is asked for then, and
// let go when the row loses its item before the download began (OnlineCatalogue::WantPicture).
//
// Item i is mod i for whoever asks (the console's `ModSelectScrollViewItem[i]`): ItemFor(id)
// returns the item showing mod `id`, giving one to it now if it has none (it stays until the
// list next scrolls or changes). Main thread only.
class ModListController : public Engine::Component,
                          public Engine::IndexedComponentSource,
                          public Engine::ShownItems {
public:
    static constexpr int DefaultMarginRows = 3;

    void SetShownMods(std::vector<int> ids);
    void ShowAllMods();
    [[nodiscard]] const std::vector<int>& ShownMods() const { return shown; }
    [[nodiscard]] std::size_t ShownCount() const { return shown.size(); }
    [[nodiscard]] int ShownItemCount() const override { return static_cast<int>(shown.size()); }
    // The row (0 at the top) of mod `id`, or -1 when it is not shown.
    [[nodiscard]] int RowOf(int id) const;
    // The item showing mod `id`; null when that mod is not shown. Throws std::out_of_range for
    // an id outside the catalogue.
    ModSelectScrollViewItem* ItemFor(int id);
    // The items that show a mod now, in no particular order.
    [[nodiscard]] std::vector<ModSelectScrollViewItem*> LiveItems() const;

    [[nodiscard]] std::size_t IndexedCount() const override;
    [[nodiscard]] Engine::Component* MakeOrFind(std::size_t index) override;

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    Engine::ScrollRect* scrollRect = nullptr;
    Engine::RectTransform* content = nullptr;
    std::vector<ModSelectScrollViewItem*> items;  // the pool
    Mods::ModDescriptionsSO* modDescriptions = nullptr;
    float rowHeight = 312;
    float topPadding = 0;  // above the first row (a row holds its own gap below)
    int marginRows = DefaultMarginRows;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A pool item and the row it shows, or -1 while it is free (and inactive).
    struct Slot {
        ModSelectScrollViewItem* item = nullptr;
        int row = -1;
    };

    [[nodiscard]] int CatalogueCount() const;
    void FollowCatalogue();
    void ShownChanged();
    // Rebinds the pool for the rows the viewport shows now, if anything that decides them
    // changed (scroll offset, viewport height, rows), or always when `force`.
    void Relayout(bool force);
    void Bind(Slot& slot, int row);
    void Free(Slot& slot);
    // The slot's row gives up its item: its online picture is no longer wanted.
    void Release(Slot& slot);
    [[nodiscard]] Slot* SlotShowing(int row);
    // A slot for a row outside the rows kept: a free one, else the one farthest from them.
    Slot& SpareSlot();

    std::vector<Slot> slots;
    std::vector<int> shown;
    std::vector<int> rowOfMod;  // by mod id: its row, or -1
    bool followsCatalogue = true;
    // What the last layout was made for.
    float laidOffset = -1;
    float laidViewport = -1;
    int firstKept = 0;
    int lastKept = -1;
    Engine::AssetStore* assets = nullptr;
    Mods::Online::OnlineCatalogue* online = nullptr;  // null: a scene without one
};

}  // namespace Larkspur::UI::Items
