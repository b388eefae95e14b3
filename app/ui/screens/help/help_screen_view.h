#pragma once

#include "app/ui/base_screen_view_with_close.h"

namespace Engine {
class Button;
}

namespace Larkspur::UI::HelpScreen {

// The help screen: the app's instructions (scene content), a close button and the button
// that opens the privacy policy.
class HelpScreenView : public BaseScreenViewWithClose {
public:
    [[nodiscard]] Engine::Button* PolicyBtn() const { return policyBtn; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::Button* policyBtn = nullptr;
};

}  // namespace Larkspur::UI::HelpScreen
