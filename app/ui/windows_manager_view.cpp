/*
 * Binds the window manager's screen references to named scene fields and serves the mods'
 * description pages by index. Reflect exposes the references, and RoleField lets a role slot take
 * only a controller that also implements that role. Awake hooks the page template so that a newly
 * built page starts hidden, then registers this object as an indexed source. Lookups arrive
 * through IndexedCount and MakeOrFind until OnDestroy undoes both registrations.
 */
#include "app/ui/windows_manager_view.h"

#include "app/ui/base_screen_controller.h"
#include "app/ui/base_screen_controller_with_header.h"
#include "app/ui/base_screen_view.h"
#include "app/ui/screen_roles.h"
#include "app/ui/ui_page.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_object.h"

namespace Larkspur::UI {

namespace {

// A reference to a screen controller that must also carry `Role`.
template <class Role>
void RoleField(Engine::Reflector& reflector, std::string_view name, BaseScreenController*& ref) {
    // The lambdas capture the member that `ref` is bound to, not the parameter, so they stay
    // usable after this function returns, as long as the view lives.
    reflector.ComponentField(
        name, Engine::ComponentSlot{typeid(BaseScreenController),
                                    [&ref](Engine::Component* c) {
                                        // An empty reference is accepted and clears the slot; the
                                        // role is checked only for a real component.
                                        if (c == nullptr) {
                                            ref = nullptr;
                                            return true;
                                        }
                                        auto* typed = dynamic_cast<BaseScreenController*>(c);
                                        // Both casts must succeed. A BaseScreenController without
                                        // LanguagePopupRole, offered to languagePopupController,
                                        // passes the first and fails the second, so the slot keeps
                                        // its old value.
                                        if (typed == nullptr || dynamic_cast<Role*>(c) == nullptr) {
                                            return false;
                                        }
                                        ref = typed;
                                        return true;
                                    },
                                    [&ref]() -> Engine::Component* { return ref; }});
}

}  // namespace

void WindowsManagerView::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("menuScreenController", menuScreenController);
    reflector.Field("privacyPolicyScreenController", privacyPolicyScreenController);
    reflector.Field("modSelectionScreemController", modSelectionScreemController);
    reflector.Field("appDescriptionScreens", appDescriptionScreens);
    RoleField<WatchAdPopupRole>(reflector, "watchAdScreenController", watchAdScreenController);
    RoleField<VersionsPopupRole>(reflector, "versionsPopupController", versionsPopupController);
    reflector.Field("helpScreenController", helpScreenController);
    reflector.Field("savingScreenController", savingScreenController);
    RoleField<InstallModScreenRole>(reflector, "installModScreenController",
                                    installModScreenController);
    reflector.Field("installModResultScreenController", installModResultScreenController);
    RoleField<UniversalMessageRole>(reflector, "universalMessageController",
                                    universalMessageController);
    RoleField<LanguagePopupRole>(reflector, "languagePopupController", languagePopupController);
}

void WindowsManagerView::Awake() {
    Component::Awake();
    // With no template instances there is nothing to listen to, and pageBuilt stays 0.
    if (Engine::TemplateInstances* pages = appDescriptionScreens.instances) {
        pageBuilt = pages->InstanceBuilt().AddListener([](Engine::SceneObject& root) {
            if (auto* page = root.GetComponent<UIPage>()) {
                page->StartHidden();
            }
        });
    }
    GetRuntime().IndexedSources().Add(DescriptionViewTypeName, *this);
}

void WindowsManagerView::OnDestroy() {
    Component::OnDestroy();
    // The same null test as in Awake, so pageBuilt is handed back only where there is a list to
    // remove it from.
    if (Engine::TemplateInstances* pages = appDescriptionScreens.instances) {
        pages->InstanceBuilt().RemoveListener(pageBuilt);
    }
    GetRuntime().IndexedSources().Remove(DescriptionViewTypeName, *this);
}

std::size_t WindowsManagerView::IndexedCount() const {
    return appDescriptionScreens.size();
}

Engine::Component* WindowsManagerView::MakeOrFind(std::size_t index) {
    // At(4) may build mod 4's page here, which runs the listener added in Awake before the view is
    // returned.
    BaseScreenControllerWithHeader* page = appDescriptionScreens.At(index);
    return page != nullptr ? page->Object().GetComponent<BaseScreenView>() : nullptr;
}

}  // namespace Larkspur::UI
