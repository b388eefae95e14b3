/*
 * Lays a long list of mods over a small pool of reusable items. Changes to what is shown
 * (SetShownMods, ShowAllMods, catalogue growth) go through ShownChanged, which rebuilds the
 * mod-to-row index, resizes the content and forces a Relayout. Scrolling is picked up by Update,
 * which lets Relayout compare the current geometry with the last one laid out. Relayout then frees
 * the slots that left the kept range and binds spare ones to the rows that entered it. ItemFor can
 * bind a row outside that range on request.
 */
#include "app/ui/items/mod_list_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/mods/mod_descriptions_so.h"
#include "app/mods/online/online_catalogue.h"
#include "app/ui/items/mod_select_scroll_view_item.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/sprite.h"
#include "engine/injection/container.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Larkspur::UI::Items {
namespace {

constexpr const char* ItemTypeName = "ModSelectScrollViewItem";

}  // namespace

void ModListController::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("scrollRect", scrollRect);
    reflector.Field("content", content);
    reflector.Field("items", items);
    reflector.Field("modDescriptions", modDescriptions);
    reflector.Field("rowHeight", rowHeight);
    reflector.Field("topPadding", topPadding);
    reflector.Field("marginRows", marginRows);
}

void ModListController::Inject(Engine::Container& container) {
    Component::Inject(container);
    assets = container.TryResolve<Engine::AssetStore>();
    online = container.TryResolve<Mods::Online::OnlineCatalogue>();
}

void ModListController::Awake() {
    Component::Awake();
    // Unset pool entries are dropped here, so later code uses slot.item without a null check. The
    // vector keeps its size from then on, which keeps Slot references and pointers valid.
    slots.clear();
    for (ModSelectScrollViewItem* item : items) {
        if (item != nullptr) {
            slots.push_back(Slot{item, -1});
        }
    }
    GetRuntime().IndexedSources().Add(ItemTypeName, *this);
    FollowCatalogue();
    ShownChanged();
}

void ModListController::OnDestroy() {
    Component::OnDestroy();
    GetRuntime().IndexedSources().Remove(ItemTypeName, *this);
}

void ModListController::OnEnable() {
    Component::OnEnable();
    Relayout(false);
}

void ModListController::Update() {
    Component::Update();
    // While following, shown holds the ids 0 to n - 1 in order, so comparing sizes is enough to
    // notice new entries. ShownChanged already ends in a forced layout, hence the return.
    if (followsCatalogue && static_cast<int>(shown.size()) < CatalogueCount()) {
        FollowCatalogue();
        ShownChanged();
        return;
    }
    Relayout(false);
}

int ModListController::CatalogueCount() const {
    return modDescriptions == nullptr ? 0 : static_cast<int>(modDescriptions->Data().size());
}

void ModListController::FollowCatalogue() {
    // The current size doubles as the next id to add: with 3 mods shown and 5 in the catalogue,
    // this appends 3 and 4.
    for (int id = static_cast<int>(shown.size()); id < CatalogueCount(); ++id) {
        shown.push_back(id);
    }
}

void ModListController::SetShownMods(std::vector<int> ids) {
    // The whole list is checked before any member changes, so a throw leaves the list as it was.
    // Duplicates are refused because rowOfMod can hold just one row for a mod.
    const int count = CatalogueCount();
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (const int id : ids) {
        if (id < 0 || id >= count) {
            throw std::out_of_range("The mod list cannot show mod " + std::to_string(id) +
                                    ": the catalogue has " + std::to_string(count) + " mods");
        }
        if (seen[static_cast<std::size_t>(id)]) {
            throw std::invalid_argument("The mod list cannot show mod " + std::to_string(id) +
                                        " twice");
        }
        seen[static_cast<std::size_t>(id)] = true;
    }
    shown = std::move(ids);
    followsCatalogue = false;
    ShownChanged();
}

void ModListController::ShowAllMods() {
    shown.clear();
    followsCatalogue = true;
    FollowCatalogue();
    ShownChanged();
}

void ModListController::ShownChanged() {
    rowOfMod.assign(static_cast<std::size_t>(CatalogueCount()), -1);
    for (std::size_t row = 0; row < shown.size(); ++row) {
        rowOfMod[static_cast<std::size_t>(shown[row])] = static_cast<int>(row);
    }
    // A row keeps its item only while it shows the same mod, so appending leaves what is on
    // screen as it is and a new order rebinds every row.
    for (Slot& slot : slots) {
        // The bounds test must come first: after the list shrinks, a slot's old row may lie past
        // the end of shown.
        if (slot.row >= 0 && (slot.row >= static_cast<int>(shown.size()) ||
                              slot.item->ModId() != shown[static_cast<std::size_t>(slot.row)])) {
            Free(slot);
        }
    }
    if (content != nullptr) {
        content->SetSizeWithCurrentAnchors(
            Engine::Axis::Vertical, topPadding + rowHeight * static_cast<float>(shown.size()));
    }
    if (scrollRect != nullptr) {
        // No motion: only brings the content back within bounds if it shrank.
        scrollRect->ScrollByNotches({});
    }
    // Forced, because the rows may have changed while the scroll offset and viewport height stayed
    // the same, and the unforced check would then skip the layout.
    Relayout(true);
}

int ModListController::RowOf(int id) const {
    if (id < 0 || id >= static_cast<int>(rowOfMod.size())) {
        return -1;
    }
    return rowOfMod[static_cast<std::size_t>(id)];
}

void ModListController::Relayout(bool force) {
    if (content == nullptr || scrollRect == nullptr || scrollRect->Viewport() == nullptr) {
        return;
    }
    const Engine::Rect view = scrollRect->Viewport()->CanvasRect();
    const Engine::Rect whole = content->CanvasRect();
    // How far the content's top stands above the viewport's top, in canvas units.
    const float offset = whole.YMax() - view.YMax();
    if (!force && offset == laidOffset && view.height == laidViewport) {
        return;
    }
    laidOffset = offset;
    laidViewport = view.height;
    const int rows = static_cast<int>(shown.size());
    const int pool = static_cast<int>(slots.size());
    // With rows of 312, no padding, an offset of 700 and a viewport 1000 high, firstSeen is
    // floor(2.24) = 2 and lastSeen is floor(5.45) = 5, so four rows are in view. A pool of 8 then
    // gives a margin of (8 - 1 - 4) / 2 = 1, and rows 1 to 6 are kept if the list is long enough.
    const int firstSeen = static_cast<int>(std::floor((offset - topPadding) / rowHeight));
    const int lastSeen =
        static_cast<int>(std::floor((offset + view.height - topPadding) / rowHeight));
    // The margin shrinks before the rows in view go without an item; one item stays spare for
    // a row asked for by id (ItemFor).
    const int margin = std::clamp((pool - 1 - (lastSeen - firstSeen + 1)) / 2, 0, marginRows);
    firstKept = std::max(0, firstSeen - margin);
    // The last term caps the kept range at pool - 1 rows. An empty list gives lastKept = -1, so
    // nothing is bound below.
    lastKept = std::min({rows - 1, lastSeen + margin, firstKept + pool - 2});
    // Freeing comes before binding. A row has at most one slot and at most pool - 1 rows are kept,
    // so whenever a kept row lacks an item, SpareSlot finds a free one and need not take an item
    // from another kept row.
    for (Slot& slot : slots) {
        if (slot.row >= 0 && (slot.row < firstKept || slot.row > lastKept)) {
            Free(slot);
        }
    }
    for (int row = firstKept; row <= lastKept; ++row) {
        if (SlotShowing(row) == nullptr) {
            Bind(SpareSlot(), row);
        }
    }
}

ModListController::Slot* ModListController::SlotShowing(int row) {
    for (Slot& slot : slots) {
        if (slot.row == row) {
            return &slot;
        }
    }
    return nullptr;
}

ModListController::Slot& ModListController::SpareSlot() {
    Slot* best = nullptr;
    int bestDistance = -1;
    for (Slot& slot : slots) {
        if (slot.row < 0) {
            return slot;
        }
        // The distance is positive only outside the kept range. With rows 4 to 8 kept, a slot on
        // row 20 scores 12 and one on row 2 scores 2, so row 20 loses its item.
        const int distance = std::max(firstKept - slot.row, slot.row - lastKept);
        if (distance > bestDistance) {
            best = &slot;
            bestDistance = distance;
        }
    }
    if (best == nullptr) {
        throw std::logic_error("The mod list has no items to show its rows with");
    }
    return *best;
}

void ModListController::Release(Slot& slot) {
    if (online != nullptr && slot.row >= 0) {
        online->UnwantPicture(slot.item->ModId());
    }
}

void ModListController::Bind(Slot& slot, int row) {
    // Must precede ShowMod, since Release reads the old mod's id from the item. For a free slot it
    // does nothing.
    Release(slot);
    const int id = shown[static_cast<std::size_t>(row)];
    const Mods::ModDescription& mod = modDescriptions->GetByID(id);
    if (online != nullptr && mod.online) {
        // Before ShowMod, so that a picture the cache holds shows at once.
        online->WantPicture(id);
    }
    Engine::Sprite* sprite = nullptr;
    if (assets != nullptr && !mod.picture.empty()) {
        sprite = &assets->Load<Engine::Sprite>(mod.picture);
    }
    slot.row = row;
    slot.item->ShowMod(id, mod.titleKey, mod.summaryKey, sprite, mod.online);
    if (auto* rect = slot.item->GetComponent<Engine::RectTransform>()) {
        // The pivot at row + 1 row heights puts the item's rectangle over its row, below the
        // top of the content (see the authored anchors).
        rect->SetPivot({rect->Pivot().x, static_cast<float>(row) + 1});
    }
    // Activated last, so an item waking for the first time already has its mod, texts and
    // position.
    slot.item->Object().SetActive(true);
}

// The slot must be an element of slots itself, not a copy, because its index in the name comes
// from its address.
void ModListController::Free(Slot& slot) {
    Release(slot);
    slot.row = -1;
    // A free item keeps a name no mod can have, so names stay unique among the rows.
    slot.item->Object().SetName("FreeItem" + std::to_string(&slot - slots.data()));
    slot.item->Object().SetActive(false);
}

ModSelectScrollViewItem* ModListController::ItemFor(int id) {
    if (id < 0 || id >= CatalogueCount()) {
        throw std::out_of_range("There is no mod " + std::to_string(id) + " in the catalogue");
    }
    // Catches up with entries added since the last Update, so a mod just appended to the catalogue
    // can be asked for at once.
    if (followsCatalogue && static_cast<int>(shown.size()) < CatalogueCount()) {
        FollowCatalogue();
        ShownChanged();
    }
    const int row = RowOf(id);
    if (row < 0) {
        return nullptr;
    }
    if (Slot* slot = SlotShowing(row)) {
        return slot->item;
    }
    // This may take the item that an earlier ItemFor call handed out for another row outside the
    // kept range, so callers should not hold the pointer across calls.
    Slot& slot = SpareSlot();
    Bind(slot, row);
    return slot.item;
}

std::vector<ModSelectScrollViewItem*> ModListController::LiveItems() const {
    std::vector<ModSelectScrollViewItem*> live;
    for (const Slot& slot : slots) {
        if (slot.row >= 0) {
            live.push_back(slot.item);
        }
    }
    return live;
}

// Counts the whole catalogue, not the rows shown, so that an index equals a mod id; MakeOrFind
// returns null for a mod the current selection leaves out.
std::size_t ModListController::IndexedCount() const {
    return static_cast<std::size_t>(CatalogueCount());
}

Engine::Component* ModListController::MakeOrFind(std::size_t index) {
    return ItemFor(static_cast<int>(index));
}

}  // namespace Larkspur::UI::Items
