#pragma once

#include "app/ui/base_screen_view.h"

namespace Engine {
class Button;
class Toggle;
}  // namespace Engine

namespace Larkspur::UI::MainMenu {

// The hub screen: the way to the mod list, the help screen, the privacy policy and the
// language popup, and the sound switch. `interstitialChance` (0..1) is the probability that
// an interstitial is asked for before the mod list opens.
class MainMenuView : public BaseScreenView {
public:
    [[nodiscard]] Engine::Button* ModsButton() const { return modsButton; }
    [[nodiscard]] Engine::Button* InstructionsButton() const { return instructionsButton; }
    [[nodiscard]] Engine::Button* PrivacyButton() const { return privacyButton; }
    [[nodiscard]] Engine::Button* SettingsButton() const { return settingsButton; }
    [[nodiscard]] Engine::Toggle* SoundButton() const { return soundButton; }
    [[nodiscard]] float InterstitialChance() const { return interstitialChance; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::Button* modsButton = nullptr;
    Engine::Button* instructionsButton = nullptr;
    Engine::Button* privacyButton = nullptr;
    Engine::Button* settingsButton = nullptr;
    Engine::Toggle* soundButton = nullptr;
    float interstitialChance = 0.5f;
};

}  // namespace Larkspur::UI::MainMenu
