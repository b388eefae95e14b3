#pragma once

#include "app/ui/base_screen_view.h"

namespace Engine {
class Button;
class RichText;
}  // namespace Engine

namespace Larkspur::UI::UniversalMessage {

// The universal message popup: one already localized text and the yes button that closes it.
class UniversalMessageView : public BaseScreenView {
public:
    [[nodiscard]] Engine::RichText* MessageText() const { return messageText; }
    [[nodiscard]] Engine::Button* YesButton() const { return yesButton; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::RichText* messageText = nullptr;
    Engine::Button* yesButton = nullptr;
};

}  // namespace Larkspur::UI::UniversalMessage
