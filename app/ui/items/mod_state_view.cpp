/*
 * Holds one subscription from enabling to disabling and redraws through Show().
 */
#include "app/ui/items/mod_state_view.h"

#include "engine/scene/reflect.h"

namespace Larkspur::UI::Items {

void ModStateView::OnEnable() {
    Component::OnEnable();
    listened = ModChanges();
    if (listened != nullptr) {
        listener = listened->AddListener([this](int changed) {
            // Reads modId when a report arrives, so SetModId needs no new subscription.
            if (changed == modId) {
                Show();
            }
        });
    }
    Show();
}

void ModStateView::OnDisable() {
    Component::OnDisable();
    // Removal uses the stored list, since ModChanges() is asked afresh on each enabling.
    if (listened != nullptr) {
        listened->RemoveListener(listener);
        listened = nullptr;
    }
}

void ModStateView::SetModId(int id) {
    modId = id;
    Show();
}

void ModStateView::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("modId", modId);
}

}  // namespace Larkspur::UI::Items
