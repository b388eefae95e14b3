#include "app/ui/screens/privacy/privacy_screen_controller.h"

#include "app/core/sounds_manager.h"
#include "app/ui/screens/privacy/privacy_screen_view.h"
#include "app/ui/windows_manager.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scroll_rect.h"

namespace Larkspur::UI::PrivacyScreen {

void PrivacyScreenController::Awake() {
    BaseScreenControllerWithHeader::Awake();
    currentView = dynamic_cast<PrivacyScreenView*>(view);
}

void PrivacyScreenController::ShowThis(bool withoutHide) {
    BaseScreenControllerWithHeader::ShowThis(withoutHide);
    UpdateLayout();
}

void PrivacyScreenController::Subscribe() {
    BaseScreenControllerWithHeader::Subscribe();
    if (currentView != nullptr) {
        acceptClick.Subscribe(currentView->AcceptButton(), [this] { OnAcceptButtonClick(); });
    }
}

void PrivacyScreenController::Unsubscribe() {
    acceptClick.Unsubscribe();
    BaseScreenControllerWithHeader::Unsubscribe();
}

void PrivacyScreenController::OnAcceptButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowMainScreen();
}

void PrivacyScreenController::UpdateLayout() {
    // Deliberately not kept: only the screen's end kills it, and a job still pending when the
    // screen is hidden finishes its steps all the same.
    (void)StartJob(UpdateLayoutInternal(), "PrivacyScreen.UpdateLayout");
}

Engine::Routine PrivacyScreenController::UpdateLayoutInternal() {
    // A view without a fitter or a scroll view (a sparse scene) skips what it lacks.
    Engine::ContentSizeFitter* fitter =
        currentView != nullptr ? currentView->ContentFitter() : nullptr;
    if (fitter != nullptr) {
        fitter->SetEnabled(false);
    }
    co_await Engine::WaitForEndOfFrame{};
    if (fitter != nullptr) {
        fitter->SetEnabled(true);
    }
    if (currentView != nullptr && currentView->DescriptionScrollRect() != nullptr) {
        currentView->DescriptionScrollRect()->SetVerticalNormalizedPosition(1.0f);
    }
}

}  // namespace Larkspur::UI::PrivacyScreen
