#pragma once

#include "app/ui/base_screen_controller.h"
#include "app/ui/items/click_subscription.h"

namespace Engine {
class Log;
class ReviewService;
}  // namespace Engine

namespace Larkspur::UI::InstallScreen {

class InstallScreenViewBase;

// What the install screen and the install result screen share: the rate-us button, which
// plays the click and starts an in-app review request, and the back step, which plays the
// click, asks for an interstitial and, once the ads manager calls back (possibly from the ad
// SDK's thread), queues GoBackJob on the main-thread dispatcher; the screen goes back at the
// end of the frame in which the dispatcher starts it. Needs Engine::ReviewService bound.
class InstallScreenBaseController : public BaseScreenController {
public:
    [[nodiscard]] InstallScreenViewBase* CurrentView() const { return currentView; }

    virtual void OnBackButtonClick();
    void OnRateUsButtonClick();

    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    // Subscribes the rate-us button (subclasses call this first and add their own after).
    void Subscribe() override;
    // Removes the rate-us subscription (subclasses remove their own first, then call this).
    void Unsubscribe() override;

    InstallScreenViewBase* currentView = nullptr;

private:
    Items::ClickSubscription rateUsClick;
    Engine::ReviewService* reviewService = nullptr;
    Engine::Log* log = nullptr;
};

}  // namespace Larkspur::UI::InstallScreen
