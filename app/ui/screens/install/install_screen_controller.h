#pragma once

#include <array>
#include <cstdint>
#include <exception>

#include "app/mods/minecraft_plugin.h"
#include "app/ui/screen_roles.h"
#include "app/ui/screens/install/install_screen_base_controller.h"
#include "engine/core/listener_list.h"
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
struct DownloadOutcome;
struct ModDescription;
namespace Online {
class OnlineCatalogue;
}
}  // namespace Larkspur::Mods

namespace Larkspur::UI::InstallScreen {

class InstallScreenView;

// The install screen. The window manager calls Initialize(id) and then ShowThis; each
// showing puts up the wait page, pulses the first three loading points (0.5 s apart, 1.5 s
// fades to transparent, restarting endlessly) and, 5 s after the timer job began, stops the
// points where they are and takes the wait page down. Hiding the screen stops neither: the
// timer always runs out. Then:
// - install: asks the game bridge whether the game is installed; if so, shows the install
//   result screen at once and, at the end of a later frame, starts the copy of the packaged
//   add-on, which the system gets once it is complete (a frame or more later: no frame waits
//   for it); if not, shows "msg_not_installed" and the screen stays. When the copy fails,
//   the screen comes back from the result screen with the message, its buttons reachable at
//   once, so that the user can try again;
// - install manually: logs "<fileName> <saveName>", shows the saving popup and, 0.1 s after
//   the job began, starts the copy, which the game plug-in gets with its save name once it is
//   complete. The popup stays, moving, until the plug-in reports (AppCore ends it), or the
//   copy fails.
// A screen authored with withSubPage installs sub-mods: the automatic path takes the sub-mod
// at subModId, the manual path the sub-mod at modId.
// An online mod's add-on is downloaded first, unless a finished download is there: the
// download page covers the buttons with a progress bar and the bytes received of the total,
// and goes down once the file is verified; then both ways hand on the downloaded file. Leaving
// the screen (the back key, the back button) cancels the transfer, which leaves no file. A
// failed download goes back to the previous screen with the message that says why.
// Needs Core::AppCore and Engine::TweenManager bound. Main thread only.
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
    // Cancels a running download: the screen that showed it is gone.
    void OnDisable() override;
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
    // `then`, for as long as this screen exists: the bridge tells the end of a copy frames
    // after the job that asked has finished.
    [[nodiscard]] Mods::MinecraftPlugin::HandedOn WhileAlive(
        Mods::MinecraftPlugin::HandedOn then) const;
    [[nodiscard]] InstallScreenView& RequireInstallView() const;
    // Starts the download of the current mod's add-on when it is online and not downloaded.
    void StartDownloadIfNeeded();
    void ShowDownload(float progress);
    void OnDownloadEnded(const Mods::DownloadOutcome& outcome);
    void CancelDownload();
    void EndDownload();
    [[nodiscard]] Mods::MinecraftPlugin& Bridge();

    Core::AppCore* appCore = nullptr;
    Mods::InstalledMarks* installedMarks = nullptr;
    Engine::TweenManager* tweens = nullptr;
    Mods::Online::OnlineCatalogue* online = nullptr;  // null: a scene without one
    int modId = 0;
    // Authored per screen, never written by code.
    int subModId = 0;
    bool withSubPage = false;
    std::array<Engine::Tween, 3> loadingAnims{};
    // Stored and never read: the timer is never killed.
    Engine::Job timerJob;
    Engine::Job loadingAnimsJob;
    bool downloading = false;
    std::uint64_t downloadSize = 0;
    Engine::ListenerId progressListener = 0;

    Items::ClickSubscription installClick;
    Items::ClickSubscription installManuallyClick;
    Items::ClickSubscription backClick;
};

}  // namespace Larkspur::UI::InstallScreen
