#pragma once

#include "app/ui/items/click_subscription.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
class Random;
}  // namespace Engine

namespace Larkspur {
class AdsManager;
class SoundsManager;
class WindowsManager;
}  // namespace Larkspur

namespace Larkspur::UI::Items {

// One item of the mod list. A click plays the click and opens mod `modId`'s description
// screen; when the chance test passes (a draw in [0, 1] at most interstitialChance) it first
// asks the ads manager for an interstitial and opens the screen from the dispatcher's next
// frame after the ads manager has called back. The item listens from its start until it is
// destroyed, not merely while enabled. Main thread only.
class ModSelectScrollViewItem : public Engine::Component {
public:
    static constexpr float DefaultInterstitialChance = 0.3f;

    void OnDescriptionButtonClick();

    [[nodiscard]] int ModId() const { return modId; }
    [[nodiscard]] Engine::Button* DescriptionButton() const { return descriptionButton; }
    [[nodiscard]] float InterstitialChance() const { return interstitialChance; }

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    int modId = 0;
    Engine::Button* descriptionButton = nullptr;
    float interstitialChance = DefaultInterstitialChance;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ClickSubscription descriptionClick;
    WindowsManager* windowsManager = nullptr;
    SoundsManager* soundsManager = nullptr;
    AdsManager* adsManager = nullptr;
    Engine::Random* random = nullptr;
};

}  // namespace Larkspur::UI::Items
