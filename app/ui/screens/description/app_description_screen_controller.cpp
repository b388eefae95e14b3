/*
 * Runs a mod's description page: enabling it resets the scroll position and restarts the content
 * fitter, and its two buttons lead on through the window manager. Awake narrows the base's view to
 * the type needed here, and the later steps work from that pointer. The install path crosses a
 * popup callback and a posted task before the next screen opens.
 */
#include "app/ui/screens/description/app_description_screen_controller.h"

#include <stdexcept>

#include "app/core/sounds_manager.h"
#include "app/ui/screens/description/app_description_screen_view.h"
#include "app/ui/windows_manager.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scroll_rect.h"

namespace Larkspur::UI::DescriptionScreen {

void AppDescriptionScreenController::Awake() {
    BaseScreenControllerWithHeader::Awake();
    // The cast gives null for a missing view and for one of another type, so one null check covers
    // both.
    currentView = dynamic_cast<AppDescriptionScreenView*>(view);
}

AppDescriptionScreenView& AppDescriptionScreenController::RequireDescriptionView() const {
    if (currentView == nullptr) {
        throw std::logic_error("The description screen on " + Object().Path() +
                               " has no AppDescriptionScreenView");
    }
    return *currentView;
}

void AppDescriptionScreenController::OnEnable() {
    BaseScreenControllerWithHeader::OnEnable();  // subscribes, then wires the close button
    AppDescriptionScreenView& screen = RequireDescriptionView();
    if (screen.ContentScroll() != nullptr) {
        screen.ContentScroll()->SetNormalizedPosition(Engine::Vector2{0, 1});
    }
    (void)StartJob(UpdateContentSizeFitter(), "AppDescriptionScreen.UpdateContentSizeFitter");
}

Engine::Routine AppDescriptionScreenController::UpdateContentSizeFitter() {
    Engine::ContentSizeFitter* fitter = RequireDescriptionView().ContentSizeFitter();
    // A screen authored without a fitter has nothing to refresh.
    if (fitter == nullptr) {
        co_return;
    }
    fitter->SetEnabled(false);
    // The fitter stays off across this wait; switching it off and on without a pause would leave
    // no frame end between the two states.
    co_await Engine::WaitForEndOfFrame{};
    fitter->SetEnabled(true);
}

void AppDescriptionScreenController::Subscribe() {
    // Returns quietly because OnEnable, right after the base step that subscribes, throws with the
    // object's path.
    if (currentView == nullptr) {
        return;
    }
    installClick.Subscribe(currentView->InstallButton(), [this] { OnInstallButtonClick(); });
    versionsClick.Subscribe(currentView->VersionsButton(), [this] { OnVersionsButtonClick(); });
}

void AppDescriptionScreenController::Unsubscribe() {
    installClick.Unsubscribe();
    versionsClick.Unsubscribe();
}

void AppDescriptionScreenController::OnInstallButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowWatchAdPopup(
        [this] {
            // ModId is read when the posted task runs, not at the click.
            Post(
                [this] { windowsManager->ShowInstallModScreen(RequireDescriptionView().ModId()); });
        },
        {});
}

void AppDescriptionScreenController::OnVersionsButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowVersionsPopup(RequireDescriptionView().ModId());
}

}  // namespace Larkspur::UI::DescriptionScreen
