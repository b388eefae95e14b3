/*
 * Connects the scene's objects to the container that the app's services are resolved from.
 * Components already on the two scene objects, which Reflect exposes as fields, are bound as they
 * stand. The other services are bound as singles, some through a factory that looks up its
 * dependencies when it runs.
 */
#include "app/game_installer.h"

#include <string>

#include "app/ads/ads_manager.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/mods/favourites.h"
#include "app/mods/installed_marks.h"
#include "app/mods/online/online_catalogue.h"
#include "app/ui/page_record_report.h"
#include "app/ui/ui_page_controller.h"
#include "app/ui/windows_manager.h"
#include "engine/core/exceptions.h"
#include "engine/injection/container.h"
#include "engine/prefs/preferences.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_object.h"

namespace Larkspur::Installers {

namespace {

// Turns a scene field into the component it must carry, or throws. An unset object has no path to
// report, so `field` names it: an empty appCore gives "GameInstaller.appCore is not set".
template <class T>
T& ComponentOn(Engine::SceneObject* object, const char* field) {
    if (object == nullptr) {
        throw Engine::InjectionError(std::string("GameInstaller.") + field + " is not set");
    }
    T* component = object->GetComponent<T>();
    if (component == nullptr) {
        throw Engine::InjectionError("GameInstaller: " + object->Path() + " has no " +
                                     Engine::ReadableTypeName(typeid(T)));
    }
    return *component;
}

}  // namespace

void GameInstaller::InstallBindings(Engine::Container& container) {
    container.BindInstance<Core::AppCore>(ComponentOn<Core::AppCore>(appCore, "appCore"));
    auto& windowsManager = ComponentOn<WindowsManager>(appCore, "appCore");
    container.BindInstance<WindowsManager>(windowsManager);
    // The core shows its screens through this; it stands below the UI.
    container.BindInstance<Core::CoreScreens>(windowsManager);
    container.BindInstance<SoundsManager>(ComponentOn<SoundsManager>(appCore, "appCore"));
    // A throw here leaves the four bindings above in place; nothing in this method undoes them.
    container.BindInstance<AdsManager>(ComponentOn<AdsManager>(adsManager, "adsManager"));
    // No limit is bound, so the record keeps its default of 256.
    container.BindSingle<UI::UIPageController>();
    // A scene without an online catalogue (a test's) binds no control for it.
    if (auto* online =
            appCore != nullptr ? appCore->GetComponent<Mods::Online::OnlineCatalogue>() : nullptr) {
        // Both types lead to the same component, so a change made through one is seen through the
        // other.
        container.BindInstance<Engine::OnlineCatalogueControl>(*online);
        container.BindInstance<Mods::Online::OnlineCatalogue>(*online);
    }
    // The preferences are resolved when the factory runs, through a reference to the container,
    // which must still exist then.
    container.BindSingle<Mods::Favourites>([&container] {
        return std::make_unique<Mods::Favourites>(container.Resolve<Engine::Preferences>());
    });
    // GetRuntime is called now and its reference kept, so the factory does not need this installer
    // later.
    container.BindSingle<Mods::InstalledMarks>([&container, &runtime = GetRuntime()] {
        return std::make_unique<Mods::InstalledMarks>(container.Resolve<Engine::Preferences>(),
                                                      runtime.GetTime().GetClock());
    });
    container.BindSingle<Engine::AppStateReport>(
        [&runtime = GetRuntime()] { return std::make_unique<UI::PageRecordReport>(runtime); });
}

void GameInstaller::Reflect(Engine::Reflector& reflector) {
    Installer::Reflect(reflector);
    reflector.Field("appCore", appCore);
    reflector.Field("adsManager", adsManager);
}

}  // namespace Larkspur::Installers
