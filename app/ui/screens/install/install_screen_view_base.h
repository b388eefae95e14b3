#pragma once

#include "app/ui/base_screen_view.h"

namespace Engine {
class Button;
}

namespace Larkspur::UI::InstallScreen {

// The view part shared by the install screen and the install result screen: the rate-us
// button that starts the in-app review request.
class InstallScreenViewBase : public BaseScreenView {
public:
    [[nodiscard]] Engine::Button* RateUsButton() const { return rateUsButton; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::Button* rateUsButton = nullptr;
};

}  // namespace Larkspur::UI::InstallScreen
