/*
 * Turns each navigation request into calls on a screen controller found in a slot of the view
 * beside this component. A slot is checked when it is used, so a missing view or screen throws an
 * error naming it at that moment, not at load. Screens that need more than showing and hiding are
 * reached through a role interface that their controller also implements. The ad manager, page
 * controller and localization come from Inject, and Reflect publishes most operations by name for
 * the scene. The last description screen and the privacy callback are remembered between calls.
 */
#include "app/ui/windows_manager.h"

#include <stdexcept>
#include <string>

#include "app/ads/ads_manager.h"
#include "app/mods/saved_file_text.h"
#include "app/ui/base_screen_controller.h"
#include "app/ui/base_screen_controller_with_header.h"
#include "app/ui/screen_roles.h"
#include "app/ui/ui_page_controller.h"
#include "app/ui/windows_manager_view.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/scroll_rect.h"

namespace Larkspur {

namespace {

// Reaches a role the controller implements beside its base class; dynamic_cast can cross between
// the two, so the role need not derive from BaseScreenController. A controller of the wrong kind
// throws with the slot's name, for example "WindowsManagerView.versionsPopupController does not
// reference the screen it needs".
template <class Role>
Role& As(UI::BaseScreenController& controller, const char* slot) {
    auto* role = dynamic_cast<Role*>(&controller);
    if (role == nullptr) {
        throw std::logic_error(std::string("WindowsManagerView.") + slot +
                               " does not reference the screen it needs");
    }
    return *role;
}

}  // namespace

void WindowsManager::Awake() {
    Component::Awake();
    // A missing view is tolerated here; RequireView reports it at the first operation that needs a
    // screen.
    view = GetComponent<UI::WindowsManagerView>();
    // The privacy screen's object is active at load, so its scroll view is found here.
    if (view != nullptr && view->PrivacyPolicyScreenController() != nullptr) {
        policyScrollRect = view->PrivacyPolicyScreenController()
                               ->Object()
                               .GetComponentInChildren<Engine::ScrollRect>(false);
    }
}

void WindowsManager::Start() {
    Component::Start();
    // The main menu page becomes ActiveNow without being shown; the loading screen shows it.
    pageController->Show(
        Screen(RequireView().MainScreenController(), "menuScreenController").GetPage());
}

UI::WindowsManagerView& WindowsManager::RequireView() const {
    if (view == nullptr) {
        throw std::logic_error("The window manager on " + Object().Path() +
                               " has no WindowsManagerView beside it");
    }
    return *view;
}

UI::BaseScreenController& WindowsManager::Screen(UI::BaseScreenController* controller,
                                                 const char* slot) const {
    if (controller == nullptr) {
        throw std::logic_error(std::string("WindowsManagerView.") + slot + " is not set");
    }
    return *controller;
}

// Stringizing the slot keeps the member that is read and the name in the error text the same:
// LARKSPUR_SCREEN(helpScreenController) becomes Screen(RequireView().helpScreenController,
// "helpScreenController"). It expands to member calls, so it works only inside this class's
// methods.
#define LARKSPUR_SCREEN(slot) Screen(RequireView().slot, #slot)

void WindowsManager::ShowMainScreen() {
    LARKSPUR_SCREEN(menuScreenController).ShowThis(false);
}

void WindowsManager::HideMainScreen() {
    LARKSPUR_SCREEN(menuScreenController).HideThis({});
}

void WindowsManager::ShowModsScreen() {
    LARKSPUR_SCREEN(modSelectionScreemController).ShowThis(false);
}

void WindowsManager::HideModsScreen() {
    LARKSPUR_SCREEN(modSelectionScreemController).HideThis({});
}

void WindowsManager::ShowAppDescriptionScreen(int id) {
    const auto& screens = RequireView().AppDescriptionScreens();
    // The page is built here the first time it is shown.
    UI::BaseScreenControllerWithHeader* screen =
        id >= 0 && static_cast<std::size_t>(id) < screens.size()
            ? screens.At(static_cast<std::size_t>(id))
            : nullptr;
    // With five screens, ids 0 to 4 reach At, while -1 and 5 give null and end at the error below.
    // A null from At for an id in range takes the same way out.
    if (screen != nullptr) {
        screen->ShowThis(false);
        // Recorded only after a successful show, so an unknown id keeps the earlier value.
        // ShowInstallModScreen uses it to hide the description screen it replaces.
        lastAppDescrScreen = screen;
        return;
    }
    GetRuntime().GetLog().Error("Unknown description screen ID -> " + std::to_string(id));
}

void WindowsManager::HideAppDescriptionScreen() {
    pageController->Hide();
}

void WindowsManager::ShowVersionsPopup(int id) {
    As<UI::VersionsPopupRole>(LARKSPUR_SCREEN(versionsPopupController), "versionsPopupController")
        .Show(id);
}

void WindowsManager::HideVersionsPopup() {
    adsManager->ShowInterstitialAd(
        [this] {
            // Post puts the step on the dispatcher's queue, so the slot is looked up when the job
            // runs, not when the ad was requested.
            Post([this] {
                UI::BaseScreenController& popup = LARKSPUR_SCREEN(versionsPopupController);
                // GoBack is passed as the callback of HideThis instead of being called right after
                // it, which leaves its timing to the popup's own hiding.
                popup.HideThis([&popup] { popup.GoBack(); });
            });
        },
        true);
}

void WindowsManager::ShowWatchAdPopup(Engine::Callback<> shownCallback,
                                      Engine::Callback<> closedCallback) {
    As<UI::WatchAdPopupRole>(LARKSPUR_SCREEN(watchAdScreenController), "watchAdScreenController")
        .Show(std::move(shownCallback), std::move(closedCallback));
}

void WindowsManager::HideWatchAdPopup() {
    LARKSPUR_SCREEN(watchAdScreenController).GoBack();
}

void WindowsManager::ShowInstallModScreen(int id) {
    adsManager->ShowBanner();
    // Null until a description screen has been shown, in which case there is nothing to hide
    // before the install screen comes up.
    if (lastAppDescrScreen != nullptr) {
        lastAppDescrScreen->HideThis({});
    }
    UI::BaseScreenController& install = LARKSPUR_SCREEN(installModScreenController);
    // The screen gets its mod id before it is shown, so ShowThis already works with the new id.
    As<UI::InstallModScreenRole>(install, "installModScreenController").Initialize(id);
    install.ShowThis(false);
}

void WindowsManager::HideInstallModScreen() {
    LARKSPUR_SCREEN(installModScreenController).HideThis({});
}

void WindowsManager::ShowInstallModResultScreen() {
    // The variant for an install that was not saved by hand: it passes false and an empty path.
    ShowInstallModResultScreen(false, {});
}

// Both the flag and the path are handed over on each show, also when the flag is false, so the
// role is told about the current result and not only about hand-saved ones.
void WindowsManager::ShowInstallModResultScreen(bool savedByHand, const std::string& savedPath) {
    UI::BaseScreenController& result = LARKSPUR_SCREEN(installModResultScreenController);
    // A result screen that cannot tell the two apart is shown as it is.
    if (auto* role = dynamic_cast<UI::InstallResultRole*>(&result); role != nullptr) {
        role->SetSavedByHand(savedByHand, savedPath);
    }
    result.ShowThis(false);
}

void WindowsManager::HideInstallModResultScreen() {
    LARKSPUR_SCREEN(installModResultScreenController).HideThis({});
}

void WindowsManager::ReturnFromInstallModResultScreen() {
    LARKSPUR_SCREEN(installModResultScreenController).GoBack();
}

void WindowsManager::ShowSavingPopup() {
    LARKSPUR_SCREEN(savingScreenController).ShowDirectly();
}

// The order decides what lies on top: the popup is hidden, the result screen is shown, and the
// message comes last, over the result. An empty path gives the plain "file_saved" text; otherwise
// the template under SavedFileMessageKey is filled in from the path.
void WindowsManager::HideSavingPopup(const std::string& savedPath) {
    LARKSPUR_SCREEN(savingScreenController).HideThis({});
    ShowInstallModResultScreen(true, savedPath);
    if (savedPath.empty()) {
        ShowUniversalMessage("file_saved");
        return;
    }
    ShowUniversalMessageText(Mods::SavedFileText(
        localization->GetLocalizedString("Translations", SavedFileMessageKey), savedPath));
}

void WindowsManager::HideSavingPopupAlone() {
    LARKSPUR_SCREEN(savingScreenController).HideThis({});
}

void WindowsManager::ShowUniversalMessage(const std::string& localizedKey) {
    ShowUniversalMessageText(localization->GetLocalizedString("Translations", localizedKey));
}

// Takes finished text, not a key, because the saved-file message has its path filled in after the
// lookup. The text is set before the popup is shown, so it does not appear with the previous
// message.
void WindowsManager::ShowUniversalMessageText(const std::string& text) {
    UI::BaseScreenController& message = LARKSPUR_SCREEN(universalMessageController);
    As<UI::UniversalMessageRole>(message, "universalMessageController").SetMessage(text);
    message.ShowDirectly();
}

void WindowsManager::HideUniversalMessage() {
    LARKSPUR_SCREEN(universalMessageController).HideThis({});
}

void WindowsManager::ShowPolicyScreen(Engine::Callback<> callback) {
    // Without a scroll view on the privacy screen there is nothing to scroll; the screen
    // is still shown.
    if (policyScrollRect != nullptr) {
        policyScrollRect->SetVerticalNormalizedPosition(1.0f);
    }
    // Replaces a callback still stored from an earlier showing; passing an empty one clears it. It
    // is kept until HidePolicyScreen(true) has its job run.
    onPolicyScreenClose = std::move(callback);
    LARKSPUR_SCREEN(privacyPolicyScreenController).ShowThis(false);
}

// The flag is captured by value because the ad callback may run after this method has returned.
// Unlike the other two ways back, the queued step is a routine rather than a plain function.
void WindowsManager::HidePolicyScreen(bool withCallback) {
    adsManager->ShowInterstitialAd([this, withCallback] { Post(AfterPolicyAdsJob(withCallback)); },
                                   true);
}

Engine::Routine WindowsManager::AfterPolicyAdsJob(bool withCallback) {
    // When withCallback is false the stored callback is neither run nor dropped, so
    // HasPolicyScreenCallback still reports it.
    if (withCallback) {
        // Moved out first: the callback may show the privacy screen again with a new one.
        Engine::Callback<> callback = std::move(onPolicyScreenClose);
        // Emptied explicitly instead of relying on what a move leaves behind, so that
        // HasPolicyScreenCallback is already false while the callback runs.
        onPolicyScreenClose = nullptr;
        Engine::InvokeIfSet(callback);
    }
    // Going back comes after the callback has returned, so whatever the callback shows or changes
    // happens first.
    LARKSPUR_SCREEN(privacyPolicyScreenController).GoBack();
    // This is what makes the function a coroutine, as its Routine result needs; no work follows
    // the wait.
    co_await Engine::WaitForNextFrame{};
}

void WindowsManager::ShowInstructionScreen() {
    LARKSPUR_SCREEN(helpScreenController).ShowThis(false);
}

// Without ads the way back runs inside this call; with ads it runs later from the queue, so the
// caller cannot count on the help screen being gone on return.
void WindowsManager::HideInstructionScreen(bool withAds) {
    if (!withAds) {
        GoAfterHelpScreen();
        return;
    }
    adsManager->ShowInterstitialAd([this] { Post([this] { GoAfterHelpScreen(); }); }, true);
}

void WindowsManager::GoAfterHelpScreen() {
    UI::BaseScreenController& help = LARKSPUR_SCREEN(helpScreenController);
    help.HideThis([&help] { help.GoBack(); });
}

void WindowsManager::HidePrevious() {
    pageController->Hide();
}

// The banner is taken away for as long as the popup is up; HideSettingsPopup brings it back, so
// the two calls belong together. UpdatePopup runs after ShowThis, on a popup that has already been
// told to show.
void WindowsManager::ShowSettingsPopup() {
    adsManager->HideBanner();
    UI::BaseScreenController& popup = LARKSPUR_SCREEN(languagePopupController);
    popup.ShowThis(false);
    As<UI::LanguagePopupRole>(popup, "languagePopupController").UpdatePopup();
}

void WindowsManager::HideSettingsPopup() {
    adsManager->ShowBanner();
    LARKSPUR_SCREEN(languagePopupController).HideThis({});
}

#undef LARKSPUR_SCREEN

// The strings are the names by which scene controls find an operation, so renaming one here breaks
// its bindings. Operations with an argument are wrapped in std::function to state the parameter
// type, which a bare lambda does not convey to Op.
void WindowsManager::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    // Public operations, for controls the scene binds to them.
    reflector.Op("ShowMainScreen", [this] { ShowMainScreen(); });
    reflector.Op("HideMainScreen", [this] { HideMainScreen(); });
    reflector.Op("ShowModsScreen", [this] { ShowModsScreen(); });
    reflector.Op("HideModsScreen", [this] { HideModsScreen(); });
    reflector.Op("ShowAppDescriptionScreen",
                 std::function<void(int)>([this](int id) { ShowAppDescriptionScreen(id); }));
    reflector.Op("HideAppDescriptionScreen", [this] { HideAppDescriptionScreen(); });
    reflector.Op("ShowVersionsPopup",
                 std::function<void(int)>([this](int id) { ShowVersionsPopup(id); }));
    reflector.Op("HideVersionsPopup", [this] { HideVersionsPopup(); });
    reflector.Op("HideWatchAdPopup", [this] { HideWatchAdPopup(); });
    reflector.Op("ShowInstallModScreen",
                 std::function<void(int)>([this](int id) { ShowInstallModScreen(id); }));
    reflector.Op("HideInstallModScreen", [this] { HideInstallModScreen(); });
    reflector.Op("ShowInstallModResultScreen", [this] { ShowInstallModResultScreen(); });
    reflector.Op("HideInstallModResultScreen", [this] { HideInstallModResultScreen(); });
    reflector.Op("ShowSavingPopup", [this] { ShowSavingPopup(); });
    // A scene control has no path to give, so this form ends in the plain "file_saved" message.
    reflector.Op("HideSavingPopup", [this] { HideSavingPopup({}); });
    reflector.Op("ShowUniversalMessage",
                 std::function<void(const std::string&)>(
                     [this](const std::string& k) { ShowUniversalMessage(k); }));
    reflector.Op("HideUniversalMessage", [this] { HideUniversalMessage(); });
    // Shown this way the screen carries no callback, and a later HidePolicyScreen(true) finds
    // nothing to invoke and just goes back.
    reflector.Op("ShowPolicyScreen", [this] { ShowPolicyScreen({}); });
    reflector.Op("HidePolicyScreen", std::function<void(bool)>([this](bool withCallback) {
                     HidePolicyScreen(withCallback);
                 }));
    reflector.Op("ShowInstructionScreen", [this] { ShowInstructionScreen(); });
    reflector.Op("HideInstructionScreen", std::function<void(bool)>([this](bool withAds) {
                     HideInstructionScreen(withAds);
                 }));
    reflector.Op("HidePrevious", [this] { HidePrevious(); });
    reflector.Op("ShowSettingsPopup", [this] { ShowSettingsPopup(); });
    reflector.Op("HideSettingsPopup", [this] { HideSettingsPopup(); });
}

// The methods use these pointers without checking them, so injection has to come before Start,
// which already needs the page controller. The container's objects are only referred to here, not
// owned.
void WindowsManager::Inject(Engine::Container& container) {
    Component::Inject(container);
    adsManager = &container.Resolve<AdsManager>();
    pageController = &container.Resolve<UI::UIPageController>();
    localization = &container.Resolve<Engine::Localization>();
}

}  // namespace Larkspur
