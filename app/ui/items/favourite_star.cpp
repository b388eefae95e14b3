/*
 * Keeps a Toggle and the favourites store in agreement for one mod, in both directions. A switch
 * of the toggle goes through OnStarChanged into the store, while Show copies the stored state back
 * onto the toggle.
 */
#include "app/ui/items/favourite_star.h"

#include "app/core/sounds_manager.h"
#include "app/mods/favourites.h"
#include "engine/injection/container.h"
#include "engine/ui/toggle.h"

namespace Larkspur::UI::Items {

void FavouriteStar::Awake() {
    ModStateView::Awake();
    toggle = GetComponent<Engine::Toggle>();
    if (toggle != nullptr) {
        toggleListener =
            toggle->OnValueChanged().AddListener([this](bool isOn) { OnStarChanged(isOn); });
    }
}

void FavouriteStar::OnDestroy() {
    ModStateView::OnDestroy();
    if (toggle != nullptr) {
        toggle->OnValueChanged().RemoveListener(toggleListener);
    }
}

Engine::ListenerList<int>* FavouriteStar::ModChanges() {
    return &favourites->OnChanged();
}

void FavouriteStar::Show() {
    if (toggle != nullptr) {
        // Set without notifying, because an ordinary change would call OnStarChanged and so play a
        // click and store the value again.
        toggle->SetIsOnWithoutNotify(favourites->IsFavourite(modId));
    }
}

void FavouriteStar::OnStarChanged(bool isOn) {
    soundsManager->PlayClick();
    favourites->SetFavourite(modId, isOn);
}

void FavouriteStar::Inject(Engine::Container& container) {
    ModStateView::Inject(container);
    favourites = &container.Resolve<Mods::Favourites>();
    soundsManager = &container.Resolve<SoundsManager>();
}

}  // namespace Larkspur::UI::Items
