/*
 * Keeps the page strip, the selected locale and the two arrow buttons in step through one index,
 * currLocaleId. Start fills availableLocales and contentRects, both addressed by that index, so it
 * has to run before UpdatePopup or a page event. An arrow click changes the index and asks the
 * strip to move; the centered event then sets the index again and applies the locale through
 * LangButtonClick, which stores the code from the localization's callback.
 */
#include "app/ui/screens/language/settings_page_controller.h"

#include <stdexcept>
#include <string>

#include "app/core/sounds_manager.h"
#include "app/ui/screens/language/settings_page_view.h"
#include "engine/core/exceptions.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/prefs/preferences.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_snap.h"

namespace Larkspur::UI::LanguagePopup {

void SettingsPageController::Awake() {
    BaseScreenControllerWithClose::Awake();
    currentView = dynamic_cast<SettingsPageView*>(view);
}

Engine::ScrollSnap& SettingsPageController::RequireScrollSnap() const {
    // Checks the whole chain from view to content, so callers can use the snap and its Content()
    // without null tests of their own.
    if (currentView == nullptr || currentView->ScrollSnap() == nullptr ||
        currentView->ScrollSnap()->Content() == nullptr) {
        throw std::logic_error("The language popup on " + Object().Path() +
                               " has no scroll snap with a content");
    }
    return *currentView->ScrollSnap();
}

int SettingsPageController::LastLocaleId() const {
    // The size is cast before the subtraction because it is unsigned: an empty list gives -1
    // instead of wrapping round. Five locales give 4.
    return static_cast<int>(availableLocales.size()) - 1;
}

void SettingsPageController::Start() {
    BaseScreenControllerWithClose::Start();
    availableLocales = localization->AvailableLocales();
    const Engine::SceneObject& content = RequireScrollSnap().Content()->Object();
    if (content.ChildCount() != availableLocales.size()) {
        // Logged as an exception entry, not thrown: start-up goes on and the popup works for
        // the indices both lists have.
        Engine::ReportException(
            "SettingsPageController.Start",
            std::make_exception_ptr(std::runtime_error(
                "Language scroll snap child count not equals lang codes count -> " +
                std::to_string(content.ChildCount()) + " " +
                std::to_string(availableLocales.size()))));
    }
    for (const auto& child : content.Children()) {
        // The page order is captured here because BringToFront later reorders the siblings, after
        // which child i need no longer be page i. A child without a rectangle is still pushed, as
        // null, to keep the indices aligned.
        contentRects.push_back(child->GetComponent<Engine::RectTransform>());
    }
}

void SettingsPageController::Subscribe() {
    BaseScreenControllerWithClose::Subscribe();
    if (currentView == nullptr) {
        return;
    }
    // The snap is remembered so that Unsubscribe removes the listener from the same object it was
    // added to.
    centeredSource = currentView->ScrollSnap();
    if (centeredSource != nullptr) {
        centeredListener = centeredSource->OnPanelCentered().AddListener(
            [this](int newPanelID, int oldPanelID) { OnPanelCentered(newPanelID, oldPanelID); });
    }
    nextClick.Subscribe(currentView->NextButton(), [this] { OnNextButtonClick(); });
    prevClick.Subscribe(currentView->PrevButton(), [this] { OnPrevButtonClick(); });
}

void SettingsPageController::Unsubscribe() {
    if (centeredSource != nullptr) {
        centeredSource->OnPanelCentered().RemoveListener(centeredListener);
    }
    // With the source cleared, a second Unsubscribe skips the listener removal.
    centeredSource = nullptr;
    centeredListener = 0;
    nextClick.Unsubscribe();
    prevClick.Unsubscribe();
    BaseScreenControllerWithClose::Unsubscribe();
}

void SettingsPageController::UpdatePopup() {
    Engine::ScrollSnap& snap = RequireScrollSnap();
    const Engine::Locale* selected = localization->SelectedLocale();
    for (std::size_t i = 0; i < availableLocales.size(); ++i) {
        // This compares pointers, so the selected locale must be the very object in the list;
        // another object with the same code does not match.
        if (availableLocales[i] == selected) {
            const int index = static_cast<int>(i);
            snap.GoToPanel(index);
            currLocaleId = index;
            BringToFront(index);
            UpdateButtons();
            return;
        }
    }
    GetRuntime().GetLog().Warning("Unknown lang code -> " +
                                  (selected != nullptr ? selected->Code() : std::string()) +
                                  "\nResetting to default");
    snap.GoToPanel(0);
    // The first locale goes through the same path as a settled page, click sound included. With no
    // locales, at(0) throws before the index and the buttons are touched.
    LangButtonClick(availableLocales.at(0));
    currLocaleId = 0;
    BringToFront(0);
    UpdateButtons();
}

void SettingsPageController::OnPanelCentered(int newPanelID, int oldPanelID) {
    (void)oldPanelID;  // the page settled before is not needed
    // The locale lookup comes last. With six pages and five locales, settling on page 5 updates
    // the index, the drawing order and the buttons, then at(5) throws and no locale is chosen.
    currLocaleId = newPanelID;
    BringToFront(newPanelID);
    UpdateButtons();
    LangButtonClick(availableLocales.at(static_cast<std::size_t>(newPanelID)));
}

void SettingsPageController::LangButtonClick(const Engine::Locale* locale) {
    soundsManager->PlayClick();
    // The texts switch once the new language's file is read (a frame or a few later, so the
    // frame never waits for it); what is stored then is what the localization actually
    // selected, the choice or the language it kept.
    // The store outlives the scene, so the choice is stored even should the popup go first.
    localization->ChooseLocale(locale, [store = preferences](const Engine::Locale& selected) {
        store->SetString(LocaleKey, selected.Code());
    });
}

void SettingsPageController::UpdateButtons() {
    Engine::Button* next = currentView != nullptr ? currentView->NextButton() : nullptr;
    Engine::Button* prev = currentView != nullptr ? currentView->PrevButton() : nullptr;
    if (next != nullptr) {
        // Both buttons are enabled first and then switched off at the ends. With three locales,
        // index 2 disables only next; with a single locale, index 0 is both first and last, so
        // both go off.
        next->SetInteractable(true);
    }
    if (prev != nullptr) {
        prev->SetInteractable(true);
    }
    if (currLocaleId == LastLocaleId() && next != nullptr) {
        next->SetInteractable(false);
    }
    if (currLocaleId == 0 && prev != nullptr) {
        prev->SetInteractable(false);
    }
}

void SettingsPageController::OnNextButtonClick() {
    // With three locales, a click at index 1 moves the strip to 2. A click at 2 gives 3, which is
    // past the last id, so the index returns to 2 and the strip is not asked to move; the click
    // still sounds.
    currLocaleId += 1;
    if (currLocaleId > LastLocaleId()) {
        currLocaleId = LastLocaleId();
    } else {
        RequireScrollSnap().GoToPanel(currLocaleId);
    }
    soundsManager->PlayClick();
    UpdateButtons();
}

void SettingsPageController::OnPrevButtonClick() {
    currLocaleId -= 1;
    // From index 0 the step gives -1, so the index goes back to 0 and the strip stays where it is.
    if (currLocaleId < 0) {
        if (currentView != nullptr && currentView->PrevButton() != nullptr) {
            currentView->PrevButton()->SetInteractable(false);
        }
        currLocaleId = 0;
    } else {
        RequireScrollSnap().GoToPanel(currLocaleId);
    }
    soundsManager->PlayClick();
    UpdateButtons();
}

void SettingsPageController::BringToFront(int index) {
    Engine::RectTransform* rect = contentRects.at(static_cast<std::size_t>(index));
    if (rect == nullptr) {
        return;  // a page without a rectangle has nothing to draw
    }
    // This changes the order of the content's children but not contentRects, which stays indexed
    // by page.
    rect->Object().SetAsLastSibling();
    rect->MarkLayoutDirty();
}

void SettingsPageController::Inject(Engine::Container& container) {
    BaseScreenControllerWithClose::Inject(container);
    localization = &container.Resolve<Engine::Localization>();
    preferences = &container.Resolve<Engine::Preferences>();
}

}  // namespace Larkspur::UI::LanguagePopup
