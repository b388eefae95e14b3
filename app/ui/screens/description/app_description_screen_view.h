#pragma once

#include "app/ui/base_screen_view_with_close.h"

namespace Engine {
class Button;
class ContentSizeFitter;
class ScrollRect;
}  // namespace Engine

namespace Larkspur::UI::DescriptionScreen {

// One mod's description screen: a header with a close button, the scrollable description
// (sized to its content by a fitter), the install button and the versions button. `modId`
// is authored and must equal the screen's index in the window manager's list and the mod's
// catalogue id.
class AppDescriptionScreenView : public BaseScreenViewWithHeader {
public:
    [[nodiscard]] int ModId() const { return modId; }
    [[nodiscard]] Engine::Button* VersionsButton() const { return versionsButton; }
    [[nodiscard]] Engine::Button* InstallButton() const { return installButton; }
    [[nodiscard]] Engine::ScrollRect* ContentScroll() const { return contentScroll; }
    [[nodiscard]] Engine::ContentSizeFitter* ContentSizeFitter() const { return contentSizeFitter; }

    void Reflect(Engine::Reflector& reflector) override;

    int modId = 0;
    Engine::Button* versionsButton = nullptr;
    Engine::Button* installButton = nullptr;
    Engine::ScrollRect* contentScroll = nullptr;
    Engine::ContentSizeFitter* contentSizeFitter = nullptr;
};

}  // namespace Larkspur::UI::DescriptionScreen
