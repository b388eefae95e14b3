/*
 * Holds the pointers to the popup's two answer buttons, null until they are set, which the
 * controller reads when it subscribes its click handlers.
 */
#pragma once

#include "app/ui/base_screen_view.h"

namespace Engine {
class Button;
}

namespace Larkspur::UI::WatchAdPopup {

// The watch-ad popup's two answers.
class WatchAdScreenView : public BaseScreenView {
public:
    [[nodiscard]] Engine::Button* YesButton() const { return yesButton; }
    [[nodiscard]] Engine::Button* NoButton() const { return noButton; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::Button* yesButton = nullptr;
    Engine::Button* noButton = nullptr;
};

}  // namespace Larkspur::UI::WatchAdPopup
