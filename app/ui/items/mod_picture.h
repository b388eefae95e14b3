#pragma once

#include "engine/core/listener_list.h"
#include "engine/scene/component.h"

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
class ModPicture : public Engine::Component {
public:
    // Now for mod `id` (a list item given to another mod, which has set its own picture).
    void SetModId(int id);

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    int modId = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    Mods::Online::OnlineCatalogue* online = nullptr;  // null: a scene without one
    Engine::Image* image = nullptr;
    Engine::ListenerId listener = 0;
};

}  // namespace Larkspur::UI::Items
