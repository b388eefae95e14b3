#include "app/ui/items/favourite_star.h"

#include "app/core/sounds_manager.h"
#include "app/mods/favourites.h"
#include "engine/injection/container.h"
#include "engine/scene/reflect.h"
#include "engine/ui/toggle.h"

namespace Larkspur::UI::Items {

void FavouriteStar::Awake() {
    Component::Awake();
    toggle = GetComponent<Engine::Toggle>();
    if (toggle != nullptr) {
        toggleListener =
            toggle->OnValueChanged().AddListener([this](bool isOn) { OnStarChanged(isOn); });
    }
    favouritesListener = favourites->OnChanged().AddListener([this](int changed) {
        if (changed == modId) {
            SetModId(modId);
        }
    });
}

void FavouriteStar::OnEnable() {
    Component::OnEnable();
    SetModId(modId);
}

void FavouriteStar::SetModId(int id) {
    modId = id;
    if (toggle != nullptr) {
        toggle->SetIsOnWithoutNotify(favourites->IsFavourite(modId));
    }
}

void FavouriteStar::OnDestroy() {
    Component::OnDestroy();
    if (toggle != nullptr) {
        toggle->OnValueChanged().RemoveListener(toggleListener);
    }
    favourites->OnChanged().RemoveListener(favouritesListener);
}

void FavouriteStar::OnStarChanged(bool isOn) {
    soundsManager->PlayClick();
    favourites->SetFavourite(modId, isOn);
}

void FavouriteStar::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("modId", modId);
}

void FavouriteStar::Inject(Engine::Container& container) {
    Component::Inject(container);
    favourites = &container.Resolve<Mods::Favourites>();
    soundsManager = &container.Resolve<SoundsManager>();
}

}  // namespace Larkspur::UI::Items
