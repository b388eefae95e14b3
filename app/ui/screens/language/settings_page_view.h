#pragma once

#include "app/ui/base_screen_view_with_close.h"

namespace Engine {
class Button;
class ScrollSnap;
}  // namespace Engine

namespace Larkspur::UI::LanguagePopup {

// The language popup: a strip of language pages (the scroll-snap control's content holds one
// page per available locale, page i showing locale i), the next and previous buttons and the
// close button.
class SettingsPageView : public BaseScreenViewWithClose {
public:
    [[nodiscard]] Engine::ScrollSnap* ScrollSnap() const { return scrollSnap; }
    [[nodiscard]] Engine::Button* NextButton() const { return nextButton; }
    [[nodiscard]] Engine::Button* PrevButton() const { return prevButton; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::ScrollSnap* scrollSnap = nullptr;
    Engine::Button* nextButton = nullptr;
    Engine::Button* prevButton = nullptr;
};

}  // namespace Larkspur::UI::LanguagePopup
