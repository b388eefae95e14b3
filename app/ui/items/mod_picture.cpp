/*
 * Replaces the image on its own object with an online mod's picture once the catalogue has it, and
 * stays idle when there is no catalogue.
 */
#include "app/ui/items/mod_picture.h"

#include "app/mods/online/online_catalogue.h"
#include "engine/injection/container.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Larkspur::UI::Items {

void ModPicture::Awake() {
    ModStateView::Awake();
    image = GetComponent<Engine::Image>();
}

Engine::ListenerList<int>* ModPicture::ModChanges() {
    return online != nullptr ? &online->OnPictureArrived() : nullptr;
}

void ModPicture::Show() {
    if (online == nullptr || image == nullptr) {
        return;
    }
    // Null means no picture has arrived, and the sprite already there stays. The second test
    // avoids setting the same sprite again.
    if (Engine::Sprite* arrived = online->ArrivedPicture(modId);
        arrived != nullptr && arrived != image->Sprite()) {
        image->SetSprite(arrived);
    }
}

void ModPicture::Inject(Engine::Container& container) {
    ModStateView::Inject(container);
    online = container.TryResolve<Mods::Online::OnlineCatalogue>();
}

}  // namespace Larkspur::UI::Items
