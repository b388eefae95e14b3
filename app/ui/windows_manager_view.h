#pragma once

#include <cstddef>

#include "engine/core/listener_list.h"
#include "engine/scene/component.h"
#include "engine/scene/indexed_components.h"
#include "engine/scene/template_instances.h"

namespace Larkspur::UI {

class BaseScreenController;
class BaseScreenControllerWithHeader;

// The window manager's references to the screens it drives, set in the scene. Five slots
// need a screen role as well (see screen_roles.h); a reference to a controller without its
// role is refused when the scene loads.
//
// The description pages are a deferred template's instances, one per mod (online mods' too,
// as their entries arrive): page i is built the first time anyone needs it, the window
// manager showing it or the console's `AppDescriptionScreenView[i]` or an object path into
// it, and is hidden at once, as a page loaded with the scene hides itself after its start
// (UIPage::StartHidden). Main thread only.
class WindowsManagerView : public Engine::Component, public Engine::IndexedComponentSource {
public:
    // The class name the console's `AppDescriptionScreenView[i]` asks this for.
    static constexpr const char* DescriptionViewTypeName = "AppDescriptionScreenView";

    [[nodiscard]] BaseScreenController* MainScreenController() const {
        return menuScreenController;
    }
    [[nodiscard]] BaseScreenController* PrivacyPolicyScreenController() const {
        return privacyPolicyScreenController;
    }
    [[nodiscard]] BaseScreenController* ModSelectionScreenController() const {
        return modSelectionScreemController;
    }
    [[nodiscard]] const Engine::InstanceList<BaseScreenControllerWithHeader>&
    AppDescriptionScreens() const {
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

    // Mod i's description view, its page built now if need be.
    [[nodiscard]] std::size_t IndexedCount() const override;
    [[nodiscard]] Engine::Component* MakeOrFind(std::size_t index) override;

    void Reflect(Engine::Reflector& reflector) override;

    // Authored references (public so a scene built in code can wire them).
    BaseScreenController* menuScreenController = nullptr;
    BaseScreenController* privacyPolicyScreenController = nullptr;
    BaseScreenController* modSelectionScreemController = nullptr;
    Engine::InstanceList<BaseScreenControllerWithHeader> appDescriptionScreens;
    BaseScreenController* watchAdScreenController = nullptr;  // WatchAdPopupRole
    BaseScreenController* versionsPopupController = nullptr;  // VersionsPopupRole
    BaseScreenController* helpScreenController = nullptr;
    BaseScreenController* savingScreenController = nullptr;
    BaseScreenController* installModScreenController = nullptr;  // InstallModScreenRole
    BaseScreenController* installModResultScreenController = nullptr;
    BaseScreenController* universalMessageController = nullptr;  // UniversalMessageRole
    BaseScreenController* languagePopupController = nullptr;     // LanguagePopupRole

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::ListenerId pageBuilt = 0;
};

}  // namespace Larkspur::UI
