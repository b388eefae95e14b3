/*
 * Drives the result screen's buttons and remembers which file a manual save produced.
 * SetSavedByHand sets the text and keeps the path that a later show-in-folder click hands to the
 * file manager. Both button handlers hang on click subscriptions that Subscribe makes only when
 * the view has the expected type. Leaving the screen runs as a chain: the click asks for an ad,
 * the ad callback posts a routine, and the routine swaps the screens.
 */
#include "app/ui/screens/install/install_screen_result_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/screens/install/install_result_screen_view.h"
#include "app/ui/windows_manager.h"
#include "engine/injection/container.h"
#include "engine/localization/localized_text.h"
#include "engine/runtime/runtime.h"
#include "engine/services/file_manager.h"
#include "engine/ui/button.h"

namespace Larkspur::UI::InstallScreen {

void InstallScreenResultController::Awake() {
    InstallScreenBaseController::Awake();
    // The cast gives null when the view is of another type; Subscribe then wires neither button.
    currentView = dynamic_cast<InstallResultScreenView*>(view);
}

void InstallScreenResultController::Inject(Engine::Container& container) {
    InstallScreenBaseController::Inject(container);
    fileManager = &container.Resolve<Engine::FileManager>();
}

void InstallScreenResultController::SetSavedByHand(bool saved, const std::string& path) {
    // A result that was not saved by hand clears the path even if one was passed in, so nothing
    // from an earlier save lingers.
    savedPath = saved ? path : std::string();
    // Called before the screen is first shown, so the view may not be looked up yet.
    const InstallResultScreenView* view =
        currentView != nullptr ? currentView : GetComponent<InstallResultScreenView>();
    if (view == nullptr) {
        return;
    }
    if (view->resultText != nullptr) {
        view->resultText->SetKey(saved ? "result_saved_text" : "result_text");
    }
    if (view->showInFolderButton != nullptr) {
        // The test is on the path, not on saved: a manual save with an empty path gets the saved
        // text but no button.
        view->showInFolderButton->Object().SetActive(!savedPath.empty());
    }
}

void InstallScreenResultController::OnShowInFolderButtonClick() {
    soundsManager->PlayClick();
    // Shown returns before the message, so cause is set by the time it is used. A value added to
    // ShowFileResult needs its own case here.
    const char* cause = nullptr;
    switch (fileManager->ShowInFolder(savedPath)) {
        case Engine::ShowFileResult::Shown:
            return;
        case Engine::ShowFileResult::Missing:
            cause = "folder_file_gone";
            break;
        case Engine::ShowFileResult::NoFileManager:
            cause = "folder_no_manager";
            break;
        case Engine::ShowFileResult::Failed:
            cause = "folder_show_failed";
            break;
    }
    windowsManager->ShowUniversalMessage(cause);
}

void InstallScreenResultController::Subscribe() {
    InstallScreenBaseController::Subscribe();
    if (currentView != nullptr) {
        backToModsClick.Subscribe(currentView->BackToModsButton(),
                                  [this] { OnBackToModsButtonClick(); });
        showInFolderClick.Subscribe(currentView->showInFolderButton,
                                    [this] { OnShowInFolderButtonClick(); });
    }
}

void InstallScreenResultController::Unsubscribe() {
    showInFolderClick.Unsubscribe();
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
    // The work is done by now; this co_await is what makes the function a coroutine, and it ends
    // one frame later.
    co_await Engine::WaitForNextFrame{};
}

}  // namespace Larkspur::UI::InstallScreen
