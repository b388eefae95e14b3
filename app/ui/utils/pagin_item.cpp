/*
 * Ties the button on the item's own object to the click handling from Awake until OnDestroy.
 * Inject has to supply the sounds manager before the first click, since the handler starts with
 * the sound.
 */
#include "app/ui/utils/pagin_item.h"

#include "app/core/sounds_manager.h"
#include "engine/injection/container.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Larkspur::UI::Utils {

void PaginItem::Awake() {
    Component::Awake();
    button = GetComponent<Engine::Button>();
    if (button != nullptr) {
        clickListener = button->OnClick().AddListener([this] { OnItemBtnClick(); });
    }
}

void PaginItem::OnDestroy() {
    Component::OnDestroy();
    // Null when Awake found no button, in which case no listener was attached.
    if (button != nullptr) {
        button->OnClick().RemoveListener(clickListener);
    }
}

void PaginItem::SetSelected(bool value) {
    if (overlayGo != nullptr) {
        overlayGo->SetActive(value);
    }
}

void PaginItem::OnItemBtnClick() {
    soundsManager->PlayClick();
    // The overlay goes on before the callback, so a listener that calls SetSelected(false) on this
    // item has the last word.
    SetSelected(true);
    Engine::InvokeIfSet(OnItemClick, id);
}

void PaginItem::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("overlayGo", overlayGo);
    reflector.Field("Id", id);
    reflector.Op("OnItemBtnClick", [this] { OnItemBtnClick(); });
}

void PaginItem::Inject(Engine::Container& container) {
    Component::Inject(container);
    soundsManager = &container.Resolve<SoundsManager>();
}

}  // namespace Larkspur::UI::Utils
