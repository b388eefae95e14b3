#pragma once

#include "app/ui/items/mod_state_view.h"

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
class FavouriteStar : public ModStateView {
public:
    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    [[nodiscard]] Engine::ListenerList<int>* ModChanges() override;
    void Show() override;

private:
    void OnStarChanged(bool isOn);

    Engine::Toggle* toggle = nullptr;
    Mods::Favourites* favourites = nullptr;
    SoundsManager* soundsManager = nullptr;
    Engine::ListenerId toggleListener = 0;
};

}  // namespace Larkspur::UI::Items
