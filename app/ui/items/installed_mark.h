#pragma once

#include "app/ui/items/mod_state_view.h"

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Larkspur::Mods {
class InstalledMarks;
}  // namespace Larkspur::Mods

namespace Larkspur::UI::Items {

// Shows `label` (the "Installed" badge) while mod `modId` has an installed mark, and from the
// moment it gets one. Main thread only.
class InstalledMark : public ModStateView {
public:
    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    Engine::SceneObject* label = nullptr;

protected:
    [[nodiscard]] Engine::ListenerList<int>* ModChanges() override;
    void Show() override;

private:
    Mods::InstalledMarks* marks = nullptr;
};

}  // namespace Larkspur::UI::Items
