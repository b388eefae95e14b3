#pragma once

#include "app/ui/base_screen_controller_with_header.h"
#include "app/ui/items/click_subscription.h"

namespace Larkspur::UI::DescriptionScreen {

class AppDescriptionScreenView;

// A mod's description screen. Each enabling scrolls the description to its top-left and,
// one frame later, disables the content fitter and enables it again at the end of that
// frame, so the layout is measured afresh. Install opens the watch-ad popup; when the popup
// reports that the step may go ahead (possibly from the ad SDK's side), the install screen is
// shown for this view's own modId from the dispatcher's next frame. Versions opens the
// versions popup for modId. Close comes from the close base. Main thread only.
class AppDescriptionScreenController : public BaseScreenControllerWithHeader {
public:
    [[nodiscard]] AppDescriptionScreenView* CurrentView() const { return currentView; }

    void OnInstallButtonClick();
    void OnVersionsButtonClick();

protected:
    void Awake() override;
    void OnEnable() override;
    // Only this screen's own buttons: the base's subscriptions are not wanted here.
    void Subscribe() override;
    void Unsubscribe() override;

    AppDescriptionScreenView* currentView = nullptr;

private:
    Engine::Routine UpdateContentSizeFitter();
    [[nodiscard]] AppDescriptionScreenView& RequireDescriptionView() const;

    Items::ClickSubscription installClick;
    Items::ClickSubscription versionsClick;
};

}  // namespace Larkspur::UI::DescriptionScreen
