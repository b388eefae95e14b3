#pragma once

#include "app/ui/screen_roles.h"
#include "app/ui/screens/install/install_screen_base_controller.h"

namespace Larkspur::UI::InstallScreen {

class InstallResultScreenView;

// The install result screen. Back to mods plays the click and asks for an interstitial; once
// the ads manager calls back, BackToModsJob is queued on the dispatcher and, in the frame it
// starts, hides the install screen and this screen, shows the main menu and then the banner.
// Rate-us comes from the base. It holds no state: every showing is the same.
class InstallScreenResultController : public InstallScreenBaseController, public InstallResultRole {
public:
    // "result_saved_text" after a manual save, "result_text" after a hand-off to the game.
    void SetSavedByHand(bool saved) override;

    [[nodiscard]] InstallResultScreenView* CurrentView() const { return currentView; }

    void OnBackToModsButtonClick();

protected:
    void Awake() override;
    void Subscribe() override;
    void Unsubscribe() override;

    InstallResultScreenView* currentView = nullptr;

private:
    Engine::Routine BackToModsJob();

    Items::ClickSubscription backToModsClick;
};

}  // namespace Larkspur::UI::InstallScreen
