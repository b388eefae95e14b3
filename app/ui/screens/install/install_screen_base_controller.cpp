/*
 * Supplies the rate-us button and the back step to the install screens. Rate-us is wired in
 * Subscribe, whereas OnBackButtonClick is left for a subclass to connect to a button of its own,
 * as InstallScreenController does.
 */
#include "app/ui/screens/install/install_screen_base_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/reviewer/review_requester.h"
#include "app/core/sounds_manager.h"
#include "app/ui/screens/install/install_screen_view_base.h"
#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "engine/runtime/runtime.h"
#include "engine/services/review_service.h"

namespace Larkspur::UI::InstallScreen {

void InstallScreenBaseController::Awake() {
    BaseScreenController::Awake();
    // Null when the view does not derive from InstallScreenViewBase; Subscribe then leaves rate-us
    // unwired.
    currentView = dynamic_cast<InstallScreenViewBase*>(view);
}

void InstallScreenBaseController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView != nullptr) {
        rateUsClick.Subscribe(currentView->RateUsButton(), [this] { OnRateUsButtonClick(); });
    }
}

void InstallScreenBaseController::Unsubscribe() {
    rateUsClick.Unsubscribe();
    BaseScreenController::Unsubscribe();
}

void InstallScreenBaseController::OnBackButtonClick() {
    soundsManager->PlayClick();
    // The job is queued from the callback, not from the click, so the screen stays up until the
    // ads manager reports back.
    adsManager->ShowInterstitialAd([this] { Post(GoBackJob()); }, true);
}

void InstallScreenBaseController::OnRateUsButtonClick() {
    soundsManager->PlayClick();
    // Both pointers are set by Inject and dereferenced unchecked, so injection must come before
    // the first click.
    Core::Reviewer::ReviewRequester::RequestReview(*reviewService, *log);
}

void InstallScreenBaseController::Inject(Engine::Container& container) {
    BaseScreenController::Inject(container);
    reviewService = &container.Resolve<Engine::ReviewService>();
    log = &container.Resolve<Engine::Log>();
}

}  // namespace Larkspur::UI::InstallScreen
