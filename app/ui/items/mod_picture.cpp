#include "app/ui/items/mod_picture.h"

#include "app/mods/online/online_catalogue.h"
#include "engine/injection/container.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Larkspur::UI::Items {

void ModPicture::Awake() {
    Component::Awake();
    image = GetComponent<Engine::Image>();
}

// Listening only while shown keeps the listeners to the few items and the one page on
// screen, not one per description page of the catalogue.
void ModPicture::OnEnable() {
    Component::OnEnable();
    if (online != nullptr) {
        listener = online->OnPictureArrived().AddListener([this](int arrived) {
            if (arrived == modId) {
                Show();
            }
        });
    }
    Show();
}

void ModPicture::OnDisable() {
    Component::OnDisable();
    if (online != nullptr) {
        online->OnPictureArrived().RemoveListener(listener);
    }
}

void ModPicture::SetModId(int id) {
    modId = id;
    Show();
}

void ModPicture::Show() {
    if (online == nullptr || image == nullptr) {
        return;
    }
    if (Engine::Sprite* arrived = online->ArrivedPicture(modId);
        arrived != nullptr && arrived != image->Sprite()) {
        image->SetSprite(arrived);
    }
}

void ModPicture::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("modId", modId);
}

void ModPicture::Inject(Engine::Container& container) {
    Component::Inject(container);
    online = container.TryResolve<Mods::Online::OnlineCatalogue>();
}

}  // namespace Larkspur::UI::Items
