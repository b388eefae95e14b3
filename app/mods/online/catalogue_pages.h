#pragma once

#include <vector>

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Larkspur::Mods::Online {

// Where the description pages built for online mods go: the screens' side (the window
// manager's list of description pages, where mod i's page is entry i) implements it and the
// composition root binds it, so the catalogue needs nothing of the screens. Main thread.
class CataloguePages {
public:
    virtual ~CataloguePages() = default;
    // The roots the scene's templates built for one new mod, in scene order.
    virtual void AddPages(const std::vector<Engine::SceneObject*>& roots) = 0;
};

}  // namespace Larkspur::Mods::Online
