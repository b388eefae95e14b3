#pragma once

#include "app/ui/base_screen_controller_with_close.h"
#include "app/ui/items/click_subscription.h"

namespace Larkspur::UI::HelpScreen {

class HelpScreenView;

// The help screen's controller. The policy button shows the privacy screen in place of this
// one (which becomes its back target). Close does the common close (click, interstitial, back
// at the end of the dispatcher's next frame) and then hands the screen to the window manager,
// which asks for a second interstitial and goes back again; the second return shows the same
// page once more, so leaving help is paced by the ads twice but plays one click. Main thread
// only.
class HelpScreenController : public BaseScreenControllerWithClose {
public:
    void OnCloseEvent() override;
    void OnPolicyButtonClick();

    [[nodiscard]] HelpScreenView* CurrentView() const { return currentView; }

protected:
    void Awake() override;
    // Only the policy button: the base steps have nothing to add and are not called.
    void Subscribe() override;
    void Unsubscribe() override;

    HelpScreenView* currentView = nullptr;

private:
    Items::ClickSubscription policyClick;
};

}  // namespace Larkspur::UI::HelpScreen
