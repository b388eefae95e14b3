#pragma once

#include <string>

#include "app/ui/base_screen_controller.h"
#include "app/ui/items/click_subscription.h"
#include "app/ui/screen_roles.h"

namespace Engine {
class Localization;
}

namespace Larkspur::UI::DescriptionScreen {

class VersionsPopupView;

// The versions popup. Show(id) puts the text of "versions_<id + 1>" from the "Translations"
// table (the selected language, with the localization's fallback) into the popup and shows it
// over the current screen; the text stays until the next Show. Its button plays the click
// and asks the window manager to close the popup behind an interstitial. Needs
// Engine::Localization bound. Main thread only.
class VersionsPopupController : public BaseScreenController, public VersionsPopupRole {
public:
    // The key of mod `id`'s note: mod 0 reads "versions_1".
    [[nodiscard]] static std::string VersionsKey(int id);

    void Show(int id) override;
    void OnCloseEvent();

    [[nodiscard]] VersionsPopupView* CurrentView() const { return currentView; }

    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    void Subscribe() override;
    void Unsubscribe() override;

    VersionsPopupView* currentView = nullptr;

private:
    Items::ClickSubscription closeClick;
    Engine::Localization* localization = nullptr;
};

}  // namespace Larkspur::UI::DescriptionScreen
