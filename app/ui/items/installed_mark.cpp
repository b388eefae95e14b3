#include "app/ui/items/installed_mark.h"

#include "app/mods/installed_marks.h"
#include "engine/injection/container.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_object.h"

namespace Larkspur::UI::Items {

void InstalledMark::Awake() {
    Component::Awake();
    listener = marks->OnChanged().AddListener([this](int changed) {
        if (changed == modId) {
            Show();
        }
    });
}

void InstalledMark::OnEnable() {
    Component::OnEnable();
    Show();
}

void InstalledMark::OnDestroy() {
    Component::OnDestroy();
    marks->OnChanged().RemoveListener(listener);
}

void InstalledMark::SetModId(int id) {
    modId = id;
    Show();
}

void InstalledMark::Show() {
    const bool installed = marks->IsInstalled(modId);
    if (label != nullptr && label->ActiveSelf() != installed) {
        label->SetActive(installed);
    }
}

void InstalledMark::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("modId", modId);
    reflector.Field("label", label);
}

void InstalledMark::Inject(Engine::Container& container) {
    Component::Inject(container);
    marks = &container.Resolve<Mods::InstalledMarks>();
}

}  // namespace Larkspur::UI::Items
