/*
 * Puts a ready text into the message popup and closes the popup on yes. Awake has to run first,
 * because it sets the typed view pointer that SetMessage and Subscribe depend on.
 */
#include "app/ui/screens/message/universal_message_controller.h"

#include <stdexcept>

#include "app/core/sounds_manager.h"
#include "app/ui/screens/message/universal_message_view.h"
#include "app/ui/windows_manager.h"
#include "engine/ui/rich_text.h"

namespace Larkspur::UI::UniversalMessage {

void UniversalMessageController::Awake() {
    BaseScreenController::Awake();
    // The cast gives null for a missing view or one of another kind; Subscribe then skips the
    // button, while SetMessage throws.
    currentView = dynamic_cast<UniversalMessageView*>(view);
}

void UniversalMessageController::SetMessage(const std::string& text) {
    if (currentView == nullptr || currentView->MessageText() == nullptr) {
        throw std::logic_error("The universal message popup on " + Object().Path() +
                               " has no message text to show");
    }
    currentView->MessageText()->SetText(text);
}

void UniversalMessageController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView != nullptr) {
        yesClick.Subscribe(currentView->YesButton(), [this] { OnYesButtonClick(); });
    }
}

void UniversalMessageController::Unsubscribe() {
    // Undoes Subscribe in reverse order: the popup's own click first, then the base.
    yesClick.Unsubscribe();
    BaseScreenController::Unsubscribe();
}

void UniversalMessageController::OnYesButtonClick() {
    soundsManager->PlayClick();
    windowsManager->HideUniversalMessage();
}

}  // namespace Larkspur::UI::UniversalMessage
