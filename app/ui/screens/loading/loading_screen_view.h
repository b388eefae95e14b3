#pragma once

#include "app/ui/base_screen_view.h"

namespace Engine {
class RectTransform;
class RichText;
class SceneObject;
}  // namespace Engine

namespace Larkspur::UI::LoadingScreen {

// The launch screen: a preloader overlay for the first second, then a progress bar whose
// width grows with the percentage written beside it. All three are set in the scene.
class LoadingScreenView : public BaseScreenView {
public:
    [[nodiscard]] Engine::SceneObject* PreloaderOverlay() const { return preloaderOverlay; }
    [[nodiscard]] Engine::RectTransform* ProgressImage() const { return progressImage; }
    [[nodiscard]] Engine::RichText* ProgressText() const { return progressText; }

    void Reflect(Engine::Reflector& reflector) override;

    Engine::SceneObject* preloaderOverlay = nullptr;
    Engine::RectTransform* progressImage = nullptr;
    Engine::RichText* progressText = nullptr;
};

}  // namespace Larkspur::UI::LoadingScreen
