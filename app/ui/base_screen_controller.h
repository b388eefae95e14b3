#pragma once

#include "engine/core/callback.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace Larkspur {
class AdsManager;
class SoundsManager;
class WindowsManager;
}  // namespace Larkspur

namespace Larkspur::UI {

class BaseScreenView;
class UIPage;

// The controller half of a screen. It subscribes to its view's controls exactly while it is
// enabled (while its page's object is active): OnEnable calls Subscribe, OnDisable calls
// Unsubscribe. The window manager shows, hides and leaves screens only through the virtual
// operations below, so a screen's overrides (the install screen's ShowThis) take effect.
// Main thread only.
class BaseScreenController : public Engine::Component {
public:
    // view.Show(withoutHide).
    virtual void ShowThis(bool withoutHide);
    // view.ShowDirectly(): the page alone, over the current screen.
    virtual void ShowDirectly();
    // view.GoBack().
    virtual void GoBack();
    // view.Hide(onReady): with a callback only the callback runs.
    virtual void HideThis(const Engine::Callback<>& onReady);
    // The view's page.
    [[nodiscard]] virtual UIPage* GetPage();
    // A routine that waits until the end of the frame it runs in, then calls GoBack().
    [[nodiscard]] virtual Engine::Routine GoBackJob();

    [[nodiscard]] BaseScreenView* View() const { return view; }
    [[nodiscard]] bool IsStartPassed() const { return isStartPassed; }

    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The engine's enable and disable steps: subscribe and unsubscribe.
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses add (remove) their control listeners here; the base has none.
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}

    void SetIsStartPassed(bool value) { isStartPassed = value; }
    // The view, or a clear error naming the object when the scene put none beside this.
    [[nodiscard]] BaseScreenView& RequireView() const;

    BaseScreenView* view = nullptr;
    WindowsManager* windowsManager = nullptr;
    SoundsManager* soundsManager = nullptr;
    AdsManager* adsManager = nullptr;

private:
    bool isStartPassed = false;
};

}  // namespace Larkspur::UI
