#pragma once

#include "app/ui/ui_page.h"
#include "engine/core/callback.h"
#include "engine/scene/component.h"

namespace Larkspur {
class AdsManager;
class SoundsManager;
class WindowsManager;
}  // namespace Larkspur

namespace Larkspur::UI {

// The view half of a screen: it sits on the screen's page object, knows the page, holds the
// screen's controls (in subclasses) and decides whether the banner is up while the screen is.
// Its controller drives it; the window manager drives the controller. Main thread only.
class BaseScreenView : public Engine::Component, public PageScreen {
public:
    // Shows the page in place of the current one (see UIPage::ShowThis), then the banner
    // follows this screen's choice.
    void Show(bool withoutHide);
    // Activates the page alone: the page record, the banner and the page below stay.
    void ShowDirectly();
    // The banner as this screen asks, then the page goes back to the one it replaced.
    void GoBack();
    // With a callback, runs it and nothing else (the page stays up, the callback decides);
    // without one, hides the page.
    void Hide(const Engine::Callback<>& onReady);
    // Shows the banner when withBanner is set, hides it otherwise.
    void CheckBanner() override;

    [[nodiscard]] UIPage* Page() const { return page; }
    [[nodiscard]] bool WithBanner() const { return withBanner; }
    void SetWithBanner(bool value) { withBanner = value; }
    [[nodiscard]] bool IsStartPassed() const { return isStartPassed; }

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    void Start() override;
    void SetIsStartPassed(bool value) { isStartPassed = value; }

    bool withBanner = true;
    WindowsManager* windowsManager = nullptr;
    SoundsManager* soundsManager = nullptr;
    AdsManager* adsManager = nullptr;

private:
    // The page, or a clear error naming the object when the scene put no page beside the view.
    [[nodiscard]] UIPage& RequirePage() const;

    UIPage* page = nullptr;
    bool isStartPassed = false;
};

}  // namespace Larkspur::UI
