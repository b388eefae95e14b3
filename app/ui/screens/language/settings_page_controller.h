#pragma once

#include <vector>

#include "app/ui/base_screen_controller_with_close.h"
#include "app/ui/items/click_subscription.h"
#include "app/ui/screen_roles.h"
#include "engine/core/listener_list.h"

namespace Engine {
class Locale;
class Localization;
class Preferences;
class RectTransform;
class ScrollSnap;
}  // namespace Engine

namespace Larkspur::UI::LanguagePopup {

class SettingsPageView;

// The language popup's controller. There is no confirm step: each time the strip settles on
// another page, that page's locale becomes the selected one and its code is stored under
// "locale" at once (start-up reads it on the next launch). Next and previous move the strip
// one page and click; the page that then settles clicks again when it applies its locale.
//
// At first start (which the scene puts before the first showing: the page is active at
// launch) it takes the available locales and the content's pages once, for good; a page
// count that differs from the locale count is logged as an error and the popup goes on.
// UpdatePopup, called by the window manager on every showing, brings the strip to the
// selected locale, or, when the selected locale is not offered, warns and resets to the
// first one. An index that only one of the two lists has (the scene is required to avoid
// it) raises std::out_of_range, which ends that step only; nothing is stored then.
// Needs Engine::Localization and Engine::Preferences bound. Main thread only.
class SettingsPageController : public BaseScreenControllerWithClose, public LanguagePopupRole {
public:
    static constexpr const char* LocaleKey = "locale";

    void UpdatePopup() override;

    void OnNextButtonClick();
    void OnPrevButtonClick();
    void OnPanelCentered(int newPanelID, int oldPanelID);

    [[nodiscard]] SettingsPageView* CurrentView() const { return currentView; }
    [[nodiscard]] int CurrLocaleId() const { return currLocaleId; }
    [[nodiscard]] const std::vector<const Engine::Locale*>& AvailableLocales() const {
        return availableLocales;
    }
    [[nodiscard]] const std::vector<Engine::RectTransform*>& ContentRects() const {
        return contentRects;
    }

    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    void Start() override;
    void Subscribe() override;
    void Unsubscribe() override;

    SettingsPageView* currentView = nullptr;
    std::vector<const Engine::Locale*> availableLocales;
    int currLocaleId = 0;
    std::vector<Engine::RectTransform*> contentRects;

private:
    void UpdateButtons();
    void LangButtonClick(const Engine::Locale* locale);
    // Draws page `index` above the other pages.
    void BringToFront(int index);
    [[nodiscard]] Engine::ScrollSnap& RequireScrollSnap() const;
    [[nodiscard]] int LastLocaleId() const;

    Items::ClickSubscription nextClick;
    Items::ClickSubscription prevClick;
    Engine::ScrollSnap* centeredSource = nullptr;
    Engine::ListenerId centeredListener = 0;
    Engine::Localization* localization = nullptr;
    Engine::Preferences* preferences = nullptr;
};

}  // namespace Larkspur::UI::LanguagePopup
