#pragma once

#include "app/ui/base_screen_controller.h"
#include "app/ui/items/click_subscription.h"
#include "app/ui/screen_roles.h"

namespace Larkspur::UI::WatchAdPopup {

class WatchAdScreenView;

// Asks whether to watch an ad before a step goes ahead. Both answers run closedCallback, play
// the click and close the popup (back to the page it covered); yes then starts the ads
// manager's rewarded flow, whose success runs shownCallback. That callback may run on the ad
// SDK's thread, so a caller queues its screen work on the dispatcher. Both callbacks may be
// empty, are replaced by the next Show and are not cleared after use. The back key closes the
// popup through its page alone and runs neither. Main thread only.
class WatchAdScreenController : public BaseScreenController, public WatchAdPopupRole {
public:
    // Stores both callbacks, then shows the popup in place of the current page.
    void Show(Engine::Callback<> shownCallback, Engine::Callback<> closedCallback) override;
    // Asks the window manager to close the popup.
    void Hide();

    void OnYesButtonClick();
    void OnNoButtonClick();

    [[nodiscard]] WatchAdScreenView* CurrentView() const { return currentView; }

    Engine::Callback<> shownCallback;
    Engine::Callback<> closedCallback;

    void Reflect(Engine::Reflector& reflector) override;

protected:
    void Awake() override;
    void Subscribe() override;
    void Unsubscribe() override;

    WatchAdScreenView* currentView = nullptr;

private:
    void ShowRewardedAdsCallback();

    Items::ClickSubscription yesClick;
    Items::ClickSubscription noClick;
};

}  // namespace Larkspur::UI::WatchAdPopup
