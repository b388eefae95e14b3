#pragma once

#include "engine/scene/installer.h"

namespace Engine {
class SceneObject;
}

namespace Larkspur::Installers {

// The composition root. When the scene loads it binds, in this order, the AppCore,
// WindowsManager and SoundsManager of the core object, the AdsManager of the ads object, and
// a UIPageController made on first request with its default limit, and, for tools that inspect
// the running app, its state report (the app itself never reads it). A missing object or
// component is a load error that names it.
class GameInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::Container& container) override;

    void Reflect(Engine::Reflector& reflector) override;

    Engine::SceneObject* appCore = nullptr;
    Engine::SceneObject* adsManager = nullptr;
};

}  // namespace Larkspur::Installers
