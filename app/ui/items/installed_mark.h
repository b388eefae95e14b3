#pragma once

#include "engine/core/listener_list.h"
#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Larkspur::Mods {
class InstalledMarks;
}  // namespace Larkspur::Mods

namespace Larkspur::UI::Items {

// Shows `label` (the "Installed" badge) while mod `modId` has an installed mark, and from the
// moment it gets one. Main thread only.
class InstalledMark : public Engine::Component {
public:
    // Now for mod `id` (a list item given to another mod).
    void SetModId(int id);

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    int modId = 0;
    Engine::SceneObject* label = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Show();

    Mods::InstalledMarks* marks = nullptr;
    Engine::ListenerId listener = 0;
};

}  // namespace Larkspur::UI::Items
