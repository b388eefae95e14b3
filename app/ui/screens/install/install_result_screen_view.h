#pragma once

#include "app/ui/screens/install/install_screen_view_base.h"

namespace Engine {
class Button;
class LocalizedText;
}  // namespace Engine

namespace Larkspur::UI::InstallScreen {

// The install result screen's controls: back to mods, show in folder (after a manual save),
// and the inherited rate-us button.
class InstallResultScreenView : public InstallScreenViewBase {
public:
    [[nodiscard]] Engine::Button* BackToModsButton() const { return backToModsButton; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::Button* backToModsButton = nullptr;
    Engine::Button* showInFolderButton = nullptr;
    Engine::LocalizedText* resultText = nullptr;
};

}  // namespace Larkspur::UI::InstallScreen
