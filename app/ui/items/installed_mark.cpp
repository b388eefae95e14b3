/*
 * Switches a badge object on or off to match whether the installed marks hold this mod.
 */
#include "app/ui/items/installed_mark.h"

#include "app/mods/installed_marks.h"
#include "engine/injection/container.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_object.h"

namespace Larkspur::UI::Items {

Engine::ListenerList<int>* InstalledMark::ModChanges() {
    return &marks->OnChanged();
}

void InstalledMark::Show() {
    const bool installed = marks->IsInstalled(modId);
    // An unset label is skipped, and a repeated Show with the same answer leaves the label's
    // active state alone.
    if (label != nullptr && label->ActiveSelf() != installed) {
        label->SetActive(installed);
    }
}

void InstalledMark::Reflect(Engine::Reflector& reflector) {
    ModStateView::Reflect(reflector);
    reflector.Field("label", label);
}

void InstalledMark::Inject(Engine::Container& container) {
    ModStateView::Inject(container);
    marks = &container.Resolve<Mods::InstalledMarks>();
}

}  // namespace Larkspur::UI::Items
