#include "app/ui/screens/install/install_screen_result_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/screens/install/install_result_screen_view.h"
#include "app/ui/windows_manager.h"
#include "engine/localization/localized_text.h"
#include "engine/runtime/runtime.h"

namespace Larkspur::UI::InstallScreen {

void InstallScreenResultController::Awake() {
    InstallScreenBaseController::Awake();
    currentView = dynamic_cast<InstallResultScreenView*>(view);
}

void InstallScreenResultController::SetSavedByHand(bool saved) {
    // Called before the screen is first shown, so the view may not be looked up yet.
    const InstallResultScreenView* view =
        currentView != nullptr ? currentView : GetComponent<InstallResultScreenView>();
    if (view != nullptr && view->resultText != nullptr) {
        view->resultText->SetKey(saved ? "result_saved_text" : "result_text");
    }
}

void InstallScreenResultController::Subscribe() {
    InstallScreenBaseController::Subscribe();
    if (currentView != nullptr) {
        backToModsClick.Subscribe(currentView->BackToModsButton(),
                                  [this] { OnBackToModsButtonClick(); });
    }
}

void InstallScreenResultController::Unsubscribe() {
    backToModsClick.Unsubscribe();
    InstallScreenBaseController::Unsubscribe();
}

void InstallScreenResultController::OnBackToModsButtonClick() {
    soundsManager->PlayClick();
    adsManager->ShowInterstitialAd([this] { Post(BackToModsJob()); }, true);
}

Engine::Routine InstallScreenResultController::BackToModsJob() {
    windowsManager->HideInstallModScreen();
    windowsManager->HideInstallModResultScreen();
    windowsManager->ShowMainScreen();
    adsManager->ShowBanner();
    co_await Engine::WaitForNextFrame{};
}

}  // namespace Larkspur::UI::InstallScreen
