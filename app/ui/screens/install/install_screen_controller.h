#pragma once

#include <array>
#include <exception>

#include "app/ui/screen_roles.h"
#include "app/ui/screens/install/install_screen_base_controller.h"
#include "engine/routines/job.h"
#include "engine/tween/tween.h"

namespace Engine {
class TweenManager;
}

namespace Larkspur::Core {
class AppCore;
}

namespace Larkspur::Mods {
class InstalledMarks;
struct ModDescription;
}  // namespace Larkspur::Mods

namespace Larkspur::UI::InstallScreen {

class InstallScreenView;

// The install screen. The window manager calls Initialize(id) and then ShowThis; each
// showing puts up the wait page, pulses the first three loading points (0.5 s apart, 1.5 s
// fades to transparent, restarting endlessly) and, 5 s after the timer job began, stops the
// points where they are and takes the wait page down. Hiding the screen stops neither: the
// timer always runs out. Then:
// - install: asks the game bridge whether the game is installed; if so, shows the install
//   result screen at once and, at the end of a later frame, copies the packaged add-on and
//   hands it to the system; if not, shows "msg_not_installed" and the screen stays. When
//   the copy fails, the screen comes back from the result screen with the message, its
//   buttons reachable at once, so that the user can try again;
// - install manually: logs "<fileName> <saveName>", shows the saving popup and, 0.1 s after
//   the job began, copies the file and hands it to the game plug-in with its save name. The
//   popup stays until the plug-in reports (AppCore ends it).
// A screen authored with withSubPage installs sub-mods: the automatic path takes the sub-mod
// at subModId, the manual path the sub-mod at modId. Needs Core::AppCore and
// Engine::TweenManager bound. Main thread only.
class InstallScreenController : public InstallScreenBaseController, public InstallModScreenRole {
public:
    // -1 keeps the mod of the previous showing; the points turn opaque white and the wait
    // page goes down until the screen is enabled.
    void Initialize(int id) override;
    // Shows the screen as the base does, then starts the wait-page timer and the points.
    void ShowThis(bool withoutHide) override;

    void OnInstallAutoButtonClick();
    void OnInstallManuallyButtonClick();
    // Not wired to any control of the screen; a scene may bind a control to it.
    void OnPolicyButtonClick();

    [[nodiscard]] InstallScreenView* CurrentView() const { return currentView; }
    [[nodiscard]] int ModId() const { return modId; }
    [[nodiscard]] int SubModId() const { return subModId; }
    [[nodiscard]] bool WithSubPage() const { return withSubPage; }

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    // Subscribes, shows the sub-page exactly when withSubPage is set and puts up the wait page.
    void OnEnable() override;
    // The animated points may not outlive this screen's animations.
    void OnDestroy() override;
    void Subscribe() override;
    void Unsubscribe() override;

    InstallScreenView* currentView = nullptr;

private:
    Engine::Routine TimerCoroutine();
    Engine::Routine StartLoadingAnims();
    Engine::Routine InstallAutoJob();
    Engine::Routine InstalModManuallyJob(Mods::ModDescription md);
    void KillAnims();
    // What the timer does when it runs out: the points stop and the wait page goes down.
    void EndWaitPage();
    // Back from the result screen to this one after an automatic install that failed, with
    // the message that says why.
    void ReturnAfterFailedInstall(const std::exception& failure);
    [[nodiscard]] InstallScreenView& RequireInstallView() const;

    Core::AppCore* appCore = nullptr;
    Mods::InstalledMarks* installedMarks = nullptr;
    Engine::TweenManager* tweens = nullptr;
    int modId = 0;
    // Authored per screen, never written by code.
    int subModId = 0;
    bool withSubPage = false;
    std::array<Engine::Tween, 3> loadingAnims{};
    // Stored and never read: the timer is never killed.
    Engine::Job timerJob;
    Engine::Job loadingAnimsJob;

    Items::ClickSubscription installClick;
    Items::ClickSubscription installManuallyClick;
    Items::ClickSubscription backClick;
};

}  // namespace Larkspur::UI::InstallScreen
