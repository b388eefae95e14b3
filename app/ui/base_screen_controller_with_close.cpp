/*
 * Adds the close button to the enable and disable steps of a screen controller and turns its click
 * into a sound, an ad and then the way back.
 */
#include "app/ui/base_screen_controller_with_close.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/base_screen_view_with_close.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"

namespace Larkspur::UI {

void BaseScreenControllerWithClose::Awake() {
    BaseScreenController::Awake();
    // Reads the view, so the base Awake has to run first. A view of another kind gives null, and
    // the button steps are then skipped.
    currentView = dynamic_cast<BaseScreenViewWithClose*>(view);
}

void BaseScreenControllerWithClose::OnEnable() {
    Component::OnEnable();  // the base's own step would subscribe a second time
    Subscribe();
    if (currentView != nullptr && currentView->CloseButton() != nullptr) {
        currentView->CloseButton()->OnClick().AddListener([this] { OnCloseEvent(); });
    }
}

void BaseScreenControllerWithClose::OnDisable() {
    Component::OnDisable();
    if (currentView != nullptr && currentView->CloseButton() != nullptr) {
        currentView->CloseButton()->OnClick().RemoveAllListeners();
    }
    Unsubscribe();
}

void BaseScreenControllerWithClose::OnCloseEvent() {
    soundsManager->PlayClick();
    // The way back starts only inside the callback given to the ad call, not when the button is
    // clicked.
    adsManager->ShowInterstitialAd([this] { Post(GoBackJob()); }, true);
}

}  // namespace Larkspur::UI
