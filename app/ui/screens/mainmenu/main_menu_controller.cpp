/*
 * Turns the menu's buttons into screen changes and ties the sound toggle to the global sound
 * setting. The button handlers play the click and then ask the window manager for a screen, and
 * the mods button may put an interstitial in between. Awake has to find the view before Subscribe,
 * which otherwise connects nothing of the menu's own.
 */
#include "app/ui/screens/mainmenu/main_menu_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/screens/mainmenu/main_menu_view.h"
#include "app/ui/utils/utilities.h"
#include "app/ui/windows_manager.h"
#include "engine/injection/container.h"
#include "engine/random/random.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/toggle.h"

namespace Larkspur::UI::MainMenu {

void MainMenuController::Awake() {
    BaseScreenController::Awake();
    currentView = dynamic_cast<MainMenuView*>(view);
}

void MainMenuController::Start() {
    BaseScreenController::Start();
    if (currentView != nullptr && currentView->SoundButton() != nullptr) {
        // Set without notifying, because a notification could reach OnSoundButtonClick, which
        // writes the setting and plays a click.
        currentView->SoundButton()->SetIsOnWithoutNotify(SoundsManager::IsSoundOn());
    }
}

void MainMenuController::Subscribe() {
    BaseScreenController::Subscribe();
    // A view of another kind (a scene fault) leaves the menu without controls, not broken.
    if (currentView == nullptr) {
        return;
    }
    modsClick.Subscribe(currentView->ModsButton(), [this] { OnModsButtonClick(); });
    instructionsClick.Subscribe(currentView->InstructionsButton(),
                                [this] { OnInstructionsButtonClick(); });
    privacyClick.Subscribe(currentView->PrivacyButton(), [this] { OnPrivacyButtonClick(); });
    settingsClick.Subscribe(currentView->SettingsButton(), [this] { OnSettingsButtonClick(); });
    // Kept so that Unsubscribe takes the listener off the same toggle, even if the view's pointer
    // has changed since.
    soundToggle = currentView->SoundButton();
    if (soundToggle != nullptr) {
        soundListener = soundToggle->OnValueChanged().AddListener(
            [this](bool isOn) { OnSoundButtonClick(isOn); });
    }
}

void MainMenuController::Unsubscribe() {
    modsClick.Unsubscribe();
    instructionsClick.Unsubscribe();
    privacyClick.Unsubscribe();
    settingsClick.Unsubscribe();
    if (soundToggle != nullptr) {
        soundToggle->OnValueChanged().RemoveListener(soundListener);
    }
    soundToggle = nullptr;
    soundListener = 0;
    BaseScreenController::Unsubscribe();
}

void MainMenuController::OnSoundButtonClick(bool isOn) {
    // Written before the click, so the click is requested under the new setting.
    SoundsManager::SetIsSoundOn(isOn);
    soundsManager->PlayClick();
}

void MainMenuController::OnModsButtonClick() {
    soundsManager->PlayClick();
    const float chance = currentView != nullptr ? currentView->InterstitialChance() : 0.5f;
    if (Utils::Utilities::CheckChance(chance, *random)) {
        adsManager->ShowInterstitialAd(
            [this] { Post([this] { windowsManager->ShowModsScreen(); }); }, true);
        // Without this return the mods screen would open at once and again after the ad's
        // callback.
        return;
    }
    windowsManager->ShowModsScreen();
}

void MainMenuController::OnInstructionsButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowInstructionScreen();
}

void MainMenuController::OnPrivacyButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowPolicyScreen({});
}

void MainMenuController::OnSettingsButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowSettingsPopup();
}

void MainMenuController::Inject(Engine::Container& container) {
    BaseScreenController::Inject(container);
    // OnModsButtonClick dereferences this without a check, so injection has to come before the
    // first click.
    random = &container.Resolve<Engine::Random>();
}

}  // namespace Larkspur::UI::MainMenu
