#pragma once

#include <string>

#include "app/core/core_screens.h"
#include "engine/core/callback.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace Engine {
class Localization;
class ScrollRect;
}  // namespace Engine

namespace Larkspur {

class AdsManager;

namespace UI {
class BaseScreenController;
class BaseScreenControllerWithHeader;
class UIPageController;
class WindowsManagerView;
}  // namespace UI

// The app's one navigation service: screens never show each other, they ask the window
// manager, which calls the screen controllers' virtual operations (they keep the page
// record) and keeps the banner in step where a transition asks for it. Three ways back go
// behind an interstitial; the step after the ad is queued on the main-thread dispatcher,
// never run from the ad callback. Lives on the core object beside its view. Main thread only.
class WindowsManager : public Engine::Component, public Core::CoreScreens {
public:
    // The message after a save whose path the plug-in named: "{0}" the folder, "{1}" the file.
    static constexpr const char* SavedFileMessageKey = "file_saved_in";

    void ShowMainScreen();
    void HideMainScreen();
    void ShowModsScreen();
    void HideModsScreen();
    // Shows the description screen of mod `id`; an id outside the screens writes the error
    // "Unknown description screen ID -> <id>" and changes nothing.
    void ShowAppDescriptionScreen(int id);
    // Drops the last entry of the page record; no page is deactivated.
    void HideAppDescriptionScreen();
    void ShowVersionsPopup(int id);
    void HideVersionsPopup();
    void ShowWatchAdPopup(Engine::Callback<> shownCallback, Engine::Callback<> closedCallback);
    void HideWatchAdPopup();
    void ShowInstallModScreen(int id);
    void HideInstallModScreen();
    void ShowInstallModResultScreen();
    void HideInstallModResultScreen();
    // Goes back from the install result screen to the screen it replaced (the install screen),
    // for an install that failed after the result was shown.
    void ReturnFromInstallModResultScreen();
    // The saving popup goes over the current screen, which stays visible.
    void ShowSavingPopup();
    // After a successful saving: the popup goes, the install result screen replaces the
    // install screen, and the message "file_saved" goes on top.
    void HideSavingPopup(const std::string& savedPath) override;
    // After a failed saving: the popup goes and nothing replaces the screen below it.
    void HideSavingPopupAlone() override;
    // Looks the key up in the "Translations" table and shows the text in the message popup,
    // over the current screen.
    void ShowUniversalMessage(const std::string& localizedKey) override;
    void HideUniversalMessage();
    void ShowPolicyScreen(Engine::Callback<> callback);
    void HidePolicyScreen(bool withCallback);
    void ShowInstructionScreen();
    void HideInstructionScreen(bool withAds);
    // Drops the last entry of the page record, like HideAppDescriptionScreen.
    void HidePrevious();
    void ShowSettingsPopup();
    void HideSettingsPopup();

    [[nodiscard]] UI::WindowsManagerView* View() const { return view; }
    [[nodiscard]] UI::BaseScreenControllerWithHeader* LastAppDescrScreen() const {
        return lastAppDescrScreen;
    }
    [[nodiscard]] bool HasPolicyScreenCallback() const {
        return static_cast<bool>(onPolicyScreenClose);
    }

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowUniversalMessageText(const std::string& text);
    void ShowInstallModResultScreen(bool savedByHand, const std::string& savedPath);
    Engine::Routine AfterPolicyAdsJob(bool withCallback);
    void GoAfterHelpScreen();
    [[nodiscard]] UI::WindowsManagerView& RequireView() const;
    // The controller in a slot of the view, or a clear error naming the slot.
    [[nodiscard]] UI::BaseScreenController& Screen(UI::BaseScreenController* controller,
                                                   const char* slot) const;

    UI::WindowsManagerView* view = nullptr;
    Engine::ScrollRect* policyScrollRect = nullptr;
    Engine::Callback<> onPolicyScreenClose;
    AdsManager* adsManager = nullptr;
    UI::UIPageController* pageController = nullptr;
    Engine::Localization* localization = nullptr;
    UI::BaseScreenControllerWithHeader* lastAppDescrScreen = nullptr;
};

}  // namespace Larkspur
