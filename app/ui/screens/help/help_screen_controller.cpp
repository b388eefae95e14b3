/*
 * Handles the help screen's policy button and adds a window manager step to the common close. The
 * policy click is subscribed here, while the close event arrives through the base class.
 */
#include "app/ui/screens/help/help_screen_controller.h"

#include "app/core/sounds_manager.h"
#include "app/ui/screens/help/help_screen_view.h"
#include "app/ui/windows_manager.h"

namespace Larkspur::UI::HelpScreen {

void HelpScreenController::Awake() {
    BaseScreenControllerWithClose::Awake();
    currentView = dynamic_cast<HelpScreenView*>(view);
}

void HelpScreenController::Subscribe() {
    // A view of another type leaves the policy button unwired without an error.
    if (currentView != nullptr) {
        policyClick.Subscribe(currentView->PolicyBtn(), [this] { OnPolicyButtonClick(); });
    }
}

void HelpScreenController::Unsubscribe() {
    policyClick.Unsubscribe();
}

void HelpScreenController::OnCloseEvent() {
    // The base close runs first and plays the click, so no sound is played here.
    BaseScreenControllerWithClose::OnCloseEvent();
    windowsManager->HideInstructionScreen(true);
}

void HelpScreenController::OnPolicyButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowPolicyScreen({});
}

}  // namespace Larkspur::UI::HelpScreen
