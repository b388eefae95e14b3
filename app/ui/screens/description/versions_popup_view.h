#pragma once

#include "app/ui/base_screen_view.h"

namespace Engine {
class Button;
class RichText;
}  // namespace Engine

namespace Larkspur::UI::DescriptionScreen {

// The versions popup: the localized note on the game versions a mod suits, and its one
// button, which closes the popup.
class VersionsPopupView : public BaseScreenView {
public:
    [[nodiscard]] Engine::RichText* VersionsText() const { return versionsText; }
    [[nodiscard]] Engine::Button* InstructionBtn() const { return instructionBtn; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::RichText* versionsText = nullptr;
    Engine::Button* instructionBtn = nullptr;
};

}  // namespace Larkspur::UI::DescriptionScreen
