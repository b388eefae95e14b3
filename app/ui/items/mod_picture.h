#pragma once

#include "app/ui/items/mod_state_view.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Larkspur::Mods::Online {
class OnlineCatalogue;
}  // namespace Larkspur::Mods::Online

namespace Larkspur::UI::Items {

// Puts online mod `modId`'s own picture on the image of this object once it has arrived
// (from the cache or the network), in place of the placeholder the templates give an online
// mod, and the moment it arrives while the object is shown. It never asks for a picture
// itself: the mod list does, for the items that come into view. For a packaged mod, and in a
// scene without an online catalogue, it leaves the image as it is. Main thread only.
class ModPicture : public ModStateView {
public:
    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    [[nodiscard]] Engine::ListenerList<int>* ModChanges() override;
    void Show() override;

private:
    Mods::Online::OnlineCatalogue* online = nullptr;  // null: a scene without one
    Engine::Image* image = nullptr;
};

}  // namespace Larkspur::UI::Items
