#pragma once

#include "app/ui/base_screen_controller.h"
#include "app/ui/items/click_subscription.h"
#include "engine/core/listener_list.h"

namespace Engine {
class Random;
class Toggle;
}  // namespace Engine

namespace Larkspur::UI::MainMenu {

class MainMenuView;

// The main menu's controller. While enabled its five controls are wired to the handlers
// below; each button handler plays the click first. Only the way to the mod list may go
// behind an interstitial, decided by the view's chance (one draw from the app's random source
// per press); after an ad the mod list opens from the dispatcher's next frame, never from the
// ad callback. The sound switch writes the shared sound flag for this run only. At start the
// switch is set to the flag without notifying its listeners, so launching never clicks.
// Needs Engine::Random bound. Main thread only.
class MainMenuController : public BaseScreenController {
public:
    [[nodiscard]] MainMenuView* CurrentView() const { return currentView; }

    void OnModsButtonClick();
    void OnInstructionsButtonClick();
    void OnPrivacyButtonClick();
    void OnSettingsButtonClick();
    void OnSoundButtonClick(bool isOn);

    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    void Start() override;
    void Subscribe() override;
    void Unsubscribe() override;

    MainMenuView* currentView = nullptr;

private:
    Items::ClickSubscription modsClick;
    Items::ClickSubscription instructionsClick;
    Items::ClickSubscription privacyClick;
    Items::ClickSubscription settingsClick;
    Engine::Toggle* soundToggle = nullptr;
    Engine::ListenerId soundListener = 0;
    Engine::Random* random = nullptr;
};

}  // namespace Larkspur::UI::MainMenu
