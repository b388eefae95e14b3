#pragma once

#include "app/ui/base_screen_view.h"

namespace Engine {
class Button;
}

namespace Larkspur::UI {

// A screen view with a close button; its controller wires the button to OnCloseEvent.
class BaseScreenViewWithClose : public BaseScreenView {
public:
    [[nodiscard]] Engine::Button* CloseButton() const { return closeButton; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::Button* closeButton = nullptr;
};

// A screen view with a header; it adds nothing to the close refinement.
class BaseScreenViewWithHeader : public BaseScreenViewWithClose {};

}  // namespace Larkspur::UI
