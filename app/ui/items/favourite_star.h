#pragma once

#include "engine/core/listener_list.h"
#include "engine/scene/component.h"

namespace Engine {
class Toggle;
}  // namespace Engine

namespace Larkspur {
class SoundsManager;
}  // namespace Larkspur

namespace Larkspur::Mods {
class Favourites;
}  // namespace Larkspur::Mods

namespace Larkspur::UI::Items {

// The star that makes mod `modId` a favourite: the Toggle on the same object is on while it
// is one. Switching it (a click, or Enter or Space with the focus on it) plays the click and
// stores the choice; a change made elsewhere (the same mod's star on its description page)
// shows here at once. Main thread only.
class FavouriteStar : public Engine::Component {
public:
    // Now for mod `id` (a list item given to another mod).
    void SetModId(int id);

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    int modId = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnStarChanged(bool isOn);

    Engine::Toggle* toggle = nullptr;
    Mods::Favourites* favourites = nullptr;
    SoundsManager* soundsManager = nullptr;
    Engine::ListenerId toggleListener = 0;
    Engine::ListenerId favouritesListener = 0;
};

}  // namespace Larkspur::UI::Items
