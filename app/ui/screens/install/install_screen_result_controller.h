#pragma once

#include <string>

#include "app/ui/screen_roles.h"
#include "app/ui/screens/install/install_screen_base_controller.h"

namespace Engine {
class FileManager;
}  // namespace Engine

namespace Larkspur::UI::InstallScreen {

class InstallResultScreenView;

// The install result screen. Back to mods plays the click and asks for an interstitial; once
// the ads manager calls back, BackToModsJob is queued on the dispatcher and, in the frame it
// starts, hides the install screen and this screen, shows the main menu and then the banner.
// Rate-us comes from the base. After a manual save whose file is known, show in folder plays
// the click and asks the system's file manager to show the file; one it could not show
// brings up the universal message with the cause ("folder_file_gone", "folder_no_manager",
// "folder_show_failed"). Needs Engine::FileManager bound.
class InstallScreenResultController : public InstallScreenBaseController, public InstallResultRole {
public:
    // "result_saved_text" after a manual save, "result_text" after a hand-off to the game;
    // show in folder is there only for a save whose path is known.
    void SetSavedByHand(bool saved, const std::string& savedPath) override;

    [[nodiscard]] InstallResultScreenView* CurrentView() const { return currentView; }

    void OnBackToModsButtonClick();
    void OnShowInFolderButtonClick();

    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    void Subscribe() override;
    void Unsubscribe() override;

    InstallResultScreenView* currentView = nullptr;

private:
    Engine::Routine BackToModsJob();

    Items::ClickSubscription backToModsClick;
    Items::ClickSubscription showInFolderClick;
    Engine::FileManager* fileManager = nullptr;
    std::string savedPath;
};

}  // namespace Larkspur::UI::InstallScreen
