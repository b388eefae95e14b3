/*
 * Passes each screen operation on to the view found on the same object, and ties the control
 * listeners to enabling and disabling. Awake has to run before an operation is used, since it
 * finds the view; Inject supplies the managers that subclasses use.
 */
#include "app/ui/base_screen_controller.h"

#include <stdexcept>
#include <string>

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/base_screen_view.h"
#include "engine/injection/container.h"

namespace Larkspur::UI {

void BaseScreenController::Awake() {
    Component::Awake();
    // May be null; that shows only at the first operation, through RequireView.
    view = GetComponent<BaseScreenView>();
}

void BaseScreenController::Start() {
    Component::Start();
    isStartPassed = true;
}

void BaseScreenController::OnDestroy() {
    Component::OnDestroy();
}

void BaseScreenController::OnEnable() {
    Component::OnEnable();
    // Virtual, so a subclass's listeners are added here; Unsubscribe has to remove the same ones,
    // or enabling again would add them twice.
    Subscribe();
}

void BaseScreenController::OnDisable() {
    Component::OnDisable();
    Unsubscribe();
}

void BaseScreenController::ShowThis(bool withoutHide) {
    RequireView().Show(withoutHide);
}

void BaseScreenController::ShowDirectly() {
    RequireView().ShowDirectly();
}

void BaseScreenController::GoBack() {
    RequireView().GoBack();
}

void BaseScreenController::HideThis(const Engine::Callback<>& onReady) {
    RequireView().Hide(onReady);
}

UIPage* BaseScreenController::GetPage() {
    return RequireView().Page();
}

// The body uses this after the wait, so the controller must still exist at the end of the frame.
// GoBack is virtual, so an override runs.
Engine::Routine BaseScreenController::GoBackJob() {
    co_await Engine::WaitForEndOfFrame{};
    GoBack();
}

BaseScreenView& BaseScreenController::RequireView() const {
    if (view == nullptr) {
        throw std::logic_error("The screen controller on " + Object().Path() +
                               " has no screen view");
    }
    return *view;
}

void BaseScreenController::Inject(Engine::Container& container) {
    Component::Inject(container);
    windowsManager = &container.Resolve<WindowsManager>();
    soundsManager = &container.Resolve<SoundsManager>();
    adsManager = &container.Resolve<AdsManager>();
}

}  // namespace Larkspur::UI
