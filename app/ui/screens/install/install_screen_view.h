#pragma once

#include <vector>

#include "app/ui/screens/install/install_screen_view_base.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class RichText;
class SceneObject;
}  // namespace Engine

namespace Larkspur::UI::InstallScreen {

// The install screen's controls: the automatic and manual install buttons, the back button,
// the wait page with its loading points (three or more; the first three pulse) and the
// sub-page shown only on a screen set up for a sub-mod, and the download page of an online
// add-on: a bar whose width follows the progress on its track, and the bytes received of the
// total.
class InstallScreenView : public InstallScreenViewBase {
public:
    [[nodiscard]] Engine::Button* InstallModButton() const { return installModButton; }
    [[nodiscard]] Engine::Button* InstallModManuallyButton() const {
        return installModManuallyButton;
    }
    [[nodiscard]] Engine::SceneObject* SubPage() const { return subPage; }
    [[nodiscard]] Engine::SceneObject* WaitPage() const { return waitPage; }
    [[nodiscard]] const std::vector<Engine::Image*>& LoadingPoints() const { return loadingPoints; }
    [[nodiscard]] Engine::Button* BackButton() const { return backButton; }
    [[nodiscard]] Engine::SceneObject* DownloadPage() const { return downloadPage; }
    [[nodiscard]] Engine::RectTransform* DownloadBar() const { return downloadBar; }
    [[nodiscard]] Engine::RichText* DownloadText() const { return downloadText; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::Button* installModButton = nullptr;
    Engine::Button* installModManuallyButton = nullptr;
    Engine::SceneObject* subPage = nullptr;
    Engine::SceneObject* waitPage = nullptr;
    std::vector<Engine::Image*> loadingPoints;
    Engine::Button* backButton = nullptr;
    Engine::SceneObject* downloadPage = nullptr;
    Engine::RectTransform* downloadBar = nullptr;
    Engine::RichText* downloadText = nullptr;
};

}  // namespace Larkspur::UI::InstallScreen
