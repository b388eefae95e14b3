#pragma once

#include <string>

#include "app/ui/base_screen_controller.h"
#include "app/ui/items/click_subscription.h"
#include "app/ui/screen_roles.h"

namespace Larkspur::UI::UniversalMessage {

class UniversalMessageView;

// The universal message popup's controller. The window manager sets the text (already
// localized) and shows the popup over the current screen without touching the page record;
// the popup knows nothing of keys or of who asked. Yes plays the click and asks the window
// manager to hide it; nothing is reported back and the screen below stays as it was. It is
// never a back target, so the back key leaves it up. Main thread only.
class UniversalMessageController : public BaseScreenController, public UniversalMessageRole {
public:
    // Replaces the whole text, unchanged; does not show the popup. A view of another kind
    // (a scene fault) is a clear error naming the object.
    void SetMessage(const std::string& text) override;
    void OnYesButtonClick();

    [[nodiscard]] UniversalMessageView* CurrentView() const { return currentView; }

protected:
    void Awake() override;
    void Subscribe() override;
    void Unsubscribe() override;

    UniversalMessageView* currentView = nullptr;

private:
    Items::ClickSubscription yesClick;
};

}  // namespace Larkspur::UI::UniversalMessage
