#pragma once

#include "app/ui/base_screen_view_with_close.h"

namespace Engine {
class Button;
class ContentSizeFitter;
class ScrollRect;
}  // namespace Engine

namespace Larkspur::UI::PrivacyScreen {

// The privacy policy: a header with a close button, the scrollable policy text (its content
// sized to the text by a fitter) and the accept button. The text is scene content.
class PrivacyScreenView : public BaseScreenViewWithHeader {
public:
    [[nodiscard]] Engine::ScrollRect* DescriptionScrollRect() const {
        return descriptionScrollRect;
    }
    [[nodiscard]] Engine::Button* AcceptButton() const { return acceptButton; }
    [[nodiscard]] Engine::ContentSizeFitter* ContentFitter() const { return contentFitter; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::ScrollRect* descriptionScrollRect = nullptr;
    Engine::Button* acceptButton = nullptr;
    Engine::ContentSizeFitter* contentFitter = nullptr;
};

}  // namespace Larkspur::UI::PrivacyScreen
