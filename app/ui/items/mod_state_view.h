#pragma once

#include "engine/core/listener_list.h"
#include "engine/scene/component.h"

namespace Larkspur::UI::Items {

// Shows something of mod `modId` on its object (its picture, whether it is a favourite or
// installed) and keeps it true: it shows it again when the object is shown, when it is given
// another mod, and, while it is shown, whenever ModChanges() reports a change of that mod.
// Listening only while shown keeps the listeners to the few items and the one page on
// screen, not one per description page of the catalogue. Main thread only.
class ModStateView : public Engine::Component {
public:
    // Now for mod `id` (a list item given to another mod).
    void SetModId(int id);

    void Reflect(Engine::Reflector& reflector) override;

    int modId = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The list that reports each mod whose state changed, by its id; null when there is none
    // (a scene without an online catalogue). Asked each time the object is shown.
    [[nodiscard]] virtual Engine::ListenerList<int>* ModChanges() = 0;
    // Brings what the object shows in line with mod `modId`'s state.
    virtual void Show() = 0;

private:
    Engine::ListenerList<int>* listened = nullptr;  // what OnEnable subscribed to
    Engine::ListenerId listener = 0;
};

}  // namespace Larkspur::UI::Items
