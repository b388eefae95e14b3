#pragma once

#include "app/ui/base_screen_controller_with_header.h"
#include "app/ui/items/click_subscription.h"

namespace Larkspur::UI::PrivacyScreen {

class PrivacyScreenView;

// The privacy screen's controller. Every ShowThis also starts a layout refresh job: from the
// next frame's routine phase it disables the content fitter, and at the end of that frame
// enables it again (the content is measured afresh) and scrolls the text to the top. The job
// is not kept: it is never killed, and two showings run two jobs side by side, which end in
// the same state. Accept always leads to the main menu, whichever screen opened this one;
// close (from the close base) goes back to the opener behind an interstitial. Accepting is
// not stored anywhere. Main thread only.
class PrivacyScreenController : public BaseScreenControllerWithHeader {
public:
    void ShowThis(bool withoutHide) override;

    [[nodiscard]] PrivacyScreenView* CurrentView() const { return currentView; }

    void OnAcceptButtonClick();

protected:
    void Awake() override;
    void Subscribe() override;
    void Unsubscribe() override;

    PrivacyScreenView* currentView = nullptr;

private:
    void UpdateLayout();
    Engine::Routine UpdateLayoutInternal();

    Items::ClickSubscription acceptClick;
};

}  // namespace Larkspur::UI::PrivacyScreen
