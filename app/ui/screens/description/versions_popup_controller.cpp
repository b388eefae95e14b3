/*
 * Fills the versions popup with one mod's localized note and shows it, then passes its button's
 * click to the window manager to close it. Inject must have supplied the localization and Awake
 * the view before Show is called.
 */
#include "app/ui/screens/description/versions_popup_controller.h"

#include "app/mods/mod_description.h"

#include <stdexcept>

#include "app/core/sounds_manager.h"
#include "app/ui/screens/description/versions_popup_view.h"
#include "app/ui/windows_manager.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/ui/rich_text.h"

namespace Larkspur::UI::DescriptionScreen {

std::string VersionsPopupController::VersionsKey(int id) {
    return Mods::VersionsKeyOf(id);
}

void VersionsPopupController::Awake() {
    BaseScreenController::Awake();
    // Null when the view is of another type: Subscribe then skips the button, while Show throws.
    currentView = dynamic_cast<VersionsPopupView*>(view);
}

void VersionsPopupController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView != nullptr) {
        closeClick.Subscribe(currentView->InstructionBtn(), [this] { OnCloseEvent(); });
    }
}

void VersionsPopupController::Unsubscribe() {
    // Undoes Subscribe in reverse order: own button first, then the base.
    closeClick.Unsubscribe();
    BaseScreenController::Unsubscribe();
}

void VersionsPopupController::Show(int id) {
    if (currentView == nullptr || currentView->VersionsText() == nullptr) {
        throw std::logic_error("The versions popup on " + Object().Path() +
                               " has no versions text to show");
    }
    // The text is looked up and set before ShowThis, so the popup never opens with the previous
    // mod's note.
    const std::string text =
        localization->GetLocalizedString(Engine::Localization::DefaultTable, VersionsKey(id));
    currentView->VersionsText()->SetText(text);
    ShowThis(false);
}

void VersionsPopupController::OnCloseEvent() {
    soundsManager->PlayClick();
    windowsManager->HideVersionsPopup();
}

void VersionsPopupController::Inject(Engine::Container& container) {
    BaseScreenController::Inject(container);
    localization = &container.Resolve<Engine::Localization>();
}

}  // namespace Larkspur::UI::DescriptionScreen
