/*
 * Runs the question popup from the stored pair of callbacks to the rewarded ad. Show fills the
 * pair, no uses only the closing one, and yes goes through the whole no path before it asks for
 * the ad, so the popup has been told to close by then.
 */
#include "app/ui/screens/watchad/watch_ad_screen_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/screens/watchad/watch_ad_screen_view.h"
#include "app/ui/windows_manager.h"
#include "engine/scene/reflect.h"

namespace Larkspur::UI::WatchAdPopup {

void WatchAdScreenController::Awake() {
    BaseScreenController::Awake();
    currentView = dynamic_cast<WatchAdScreenView*>(view);
}

void WatchAdScreenController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView == nullptr) {
        return;
    }
    yesClick.Subscribe(currentView->YesButton(), [this] { OnYesButtonClick(); });
    noClick.Subscribe(currentView->NoButton(), [this] { OnNoButtonClick(); });
}

void WatchAdScreenController::Unsubscribe() {
    yesClick.Unsubscribe();
    noClick.Unsubscribe();
    BaseScreenController::Unsubscribe();
}

void WatchAdScreenController::Show(Engine::Callback<> shown, Engine::Callback<> closed) {
    // Both callbacks are stored before the page is shown, so a press on either button finds the
    // new pair.
    shownCallback = std::move(shown);
    closedCallback = std::move(closed);
    ShowThis(false);
}

void WatchAdScreenController::Hide() {
    windowsManager->HideWatchAdPopup();
}

void WatchAdScreenController::OnNoButtonClick() {
    // A copy: the callback may open the popup again with a new pair.
    const Engine::Callback<> closed = closedCallback;
    Engine::InvokeIfSet(closed);
    soundsManager->PlayClick();
    windowsManager->HideWatchAdPopup();
}

void WatchAdScreenController::OnYesButtonClick() {
    // Yes shares the no path, so the closing callback, the click and the hide are written once and
    // come in the same order for both answers.
    OnNoButtonClick();
    adsManager->ShowRewardedAd([this] { ShowRewardedAdsCallback(); },
                               [this] { ShowRewardedAdsCallback(); });
}

void WatchAdScreenController::ShowRewardedAdsCallback() {
    // The copy stays valid while it runs, even if the callback calls Show and replaces the member.
    const Engine::Callback<> shown = shownCallback;
    Engine::InvokeIfSet(shown);
}

void WatchAdScreenController::Reflect(Engine::Reflector& reflector) {
    BaseScreenController::Reflect(reflector);
    reflector.Op("Hide", [this] { Hide(); });
}

}  // namespace Larkspur::UI::WatchAdPopup
