#pragma once

#include <vector>

#include "app/mods/online/catalogue_pages.h"
#include "engine/scene/component.h"

namespace Larkspur::UI {

class BaseScreenController;
class BaseScreenControllerWithHeader;

// The window manager's references to the screens it drives, set in the scene. Five slots
// need a screen role as well (see screen_roles.h); a reference to a controller without its
// role is refused when the scene loads. Main thread only.
class WindowsManagerView : public Engine::Component, public Mods::Online::CataloguePages {
public:
    // Takes the description pages the online catalogue had built for a new mod: mod i's page
    // is entry i of the list.
    void AddPages(const std::vector<Engine::SceneObject*>& roots) override;

    [[nodiscard]] BaseScreenController* MainScreenController() const {
        return menuScreenController;
    }
    [[nodiscard]] BaseScreenController* PrivacyPolicyScreenController() const {
        return privacyPolicyScreenController;
    }
    [[nodiscard]] BaseScreenController* ModSelectionScreenController() const {
        return modSelectionScreemController;
    }
    [[nodiscard]] const std::vector<BaseScreenControllerWithHeader*>& AppDescriptionScreens()
        const {
        return appDescriptionScreens;
    }
    // An InstallModScreenRole... see screen_roles.h for the role each of these five carries.
    [[nodiscard]] BaseScreenController* WatchAdScreenController() const {
        return watchAdScreenController;
    }
    [[nodiscard]] BaseScreenController* VersionsPopupController() const {
        return versionsPopupController;
    }
    [[nodiscard]] BaseScreenController* HelpScreenController() const {
        return helpScreenController;
    }
    [[nodiscard]] BaseScreenController* SavingScreenController() const {
        return savingScreenController;
    }
    [[nodiscard]] BaseScreenController* InstallModScreenController() const {
        return installModScreenController;
    }
    [[nodiscard]] BaseScreenController* InstallModResultScreenController() const {
        return installModResultScreenController;
    }
    [[nodiscard]] BaseScreenController* UniversalMessageController() const {
        return universalMessageController;
    }
    [[nodiscard]] BaseScreenController* LanguagePopupController() const {
        return languagePopupController;
    }

    void Reflect(Engine::Reflector& reflector) override;

    // Authored references (public so a scene built in code can wire them).
    BaseScreenController* menuScreenController = nullptr;
    BaseScreenController* privacyPolicyScreenController = nullptr;
    BaseScreenController* modSelectionScreemController = nullptr;
    std::vector<BaseScreenControllerWithHeader*> appDescriptionScreens;
    BaseScreenController* watchAdScreenController = nullptr;  // WatchAdPopupRole
    BaseScreenController* versionsPopupController = nullptr;  // VersionsPopupRole
    BaseScreenController* helpScreenController = nullptr;
    BaseScreenController* savingScreenController = nullptr;
    BaseScreenController* installModScreenController = nullptr;  // InstallModScreenRole
    BaseScreenController* installModResultScreenController = nullptr;
    BaseScreenController* universalMessageController = nullptr;  // UniversalMessageRole
    BaseScreenController* languagePopupController = nullptr;     // LanguagePopupRole
};

}  // namespace Larkspur::UI
