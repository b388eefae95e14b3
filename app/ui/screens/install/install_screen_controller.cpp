#include "app/ui/screens/install/install_screen_controller.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/mods/install_failure_message.h"
#include "app/mods/installed_marks.h"
#include "app/mods/minecraft_plugin.h"
#include "app/mods/mod_description.h"
#include "app/mods/online/online_catalogue.h"
#include "app/ui/screens/install/install_screen_view.h"
#include "app/ui/windows_manager.h"
#include "engine/injection/container.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace Larkspur::UI::InstallScreen {

namespace {

// Passed to Initialize to prepare the screen again for the mod it already holds.
constexpr int KeepModId = -1;
constexpr double WaitPageSeconds = 5.0;
// With three points the fades start at 0, 0.5 and 1.0 seconds. One fade lasts 1.5 seconds, so the
// points stay a third of a cycle apart until the wait page goes at 5 seconds.
constexpr double PointsApartSeconds = 0.5;
constexpr float PointFadeSeconds = 1.5f;
// Lets a little time pass between asking for the saving popup and calling the plug-in.
constexpr double ManualInstallDelaySeconds = 0.1;

// "received / total KB", whole kilobytes rounded up so a started download never reads 0.
std::string BytesLabel(std::uint64_t received, std::uint64_t total) {
    const auto kb = [](std::uint64_t bytes) { return std::to_string((bytes + 1023) / 1024); };
    return kb(received) + " / " + kb(total) + " KB";
}

}  // namespace

void InstallScreenController::Awake() {
    InstallScreenBaseController::Awake();
    // This pointer has the narrower view type and is set besides the base's own, so the rate-us
    // wiring in the base does not depend on this cast.
    currentView = dynamic_cast<InstallScreenView*>(view);
}

InstallScreenView& InstallScreenController::RequireInstallView() const {
    if (currentView == nullptr) {
        throw std::logic_error("The install screen on " + Object().Path() +
                               " has no InstallScreenView");
    }
    return *currentView;
}

// Must run before ShowThis, because it clears what the previous showing left behind.
void InstallScreenController::Initialize(int id) {
    // With modId at 3, Initialize(-1) leaves 3 and Initialize(5) makes it 5.
    if (id != KeepModId) {
        modId = id;
    }
    InstallScreenView& screen = RequireInstallView();
    for (Engine::Image* point : screen.LoadingPoints()) {
        if (point != nullptr) {
            // KillAnims leaves each point at whatever alpha it had reached, and the next fade
            // starts from the current alpha. A point left at 0.4 would pulse only between 0.4 and
            // 0, so all go back to opaque white.
            point->SetColor(Engine::Color{1, 1, 1, 1});
        }
    }
    if (screen.WaitPage() != nullptr) {
        // Lowered only for now: OnEnable raises the page again when the screen comes up.
        screen.WaitPage()->SetActive(false);
    }
}

void InstallScreenController::ShowThis(bool withoutHide) {
    InstallScreenBaseController::ShowThis(withoutHide);
    timerJob = StartJob(TimerCoroutine(), "InstallScreen.TimerCoroutine");
    loadingAnimsJob = StartJob(StartLoadingAnims(), "InstallScreen.StartLoadingAnims");
    StartDownloadIfNeeded();
}

Mods::MinecraftPlugin& InstallScreenController::Bridge() {
    return Mods::MinecraftPlugin::Instance(GetRuntime());
}

void InstallScreenController::StartDownloadIfNeeded() {
    CancelDownload();
    const Mods::Online::OnlineMod* mod =
        online != nullptr && !withSubPage ? online->FindOnlineMod(modId) : nullptr;
    if (mod == nullptr) {
        return;
    }
    const std::string& fileName = appCore->GetModDescription(modId).fileName;
    Mods::MinecraftPlugin& bridge = Bridge();
    if (bridge.HasDownloaded(fileName, mod->addon.size)) {
        return;
    }
    downloading = true;
    downloadSize = mod->addon.size;
    ShowDownload(0.0f);
    progressListener = bridge.OnDownloadProgress.AddListener([this](float p) { ShowDownload(p); });
    bridge.DownloadMod(mod->addon.url, fileName, {mod->addon.size, mod->addon.sha256},
                       [this](const Mods::DownloadOutcome& outcome) { OnDownloadEnded(outcome); });
}

void InstallScreenController::ShowDownload(float progress) {
    InstallScreenView& screen = RequireInstallView();
    const float fill = std::clamp(progress, 0.0f, 1.0f);
    if (screen.DownloadPage() != nullptr) {
        screen.DownloadPage()->SetActive(downloading);
    }
    if (screen.DownloadBar() != nullptr) {
        screen.DownloadBar()->SetAnchorMax({fill, 1.0f});
    }
    if (screen.DownloadText() != nullptr) {
        const auto received = static_cast<std::uint64_t>(static_cast<double>(fill) *
                                                         static_cast<double>(downloadSize));
        screen.DownloadText()->SetText(BytesLabel(received, downloadSize));
    }
    // The buttons have no file to hand on until the download is verified.
    for (Engine::Button* button : {screen.InstallModButton(), screen.InstallModManuallyButton()}) {
        if (button != nullptr) {
            button->SetInteractable(!downloading);
        }
    }
}

void InstallScreenController::OnDownloadEnded(const Mods::DownloadOutcome& outcome) {
    EndDownload();
    if (!outcome.Written()) {
        // Without the file this screen has nothing to offer: the user is back where the
        // install began, told why.
        GoBack();
        windowsManager->ShowUniversalMessage(
            std::string(Mods::DownloadFailureMessageKey(outcome.result, outcome.errorNumber)));
    }
}

void InstallScreenController::CancelDownload() {
    if (downloading && !Mods::MinecraftPlugin::IsDestroying(GetRuntime())) {
        Bridge().CancelDownload();
    }
    EndDownload();
}

void InstallScreenController::EndDownload() {
    if (downloading && !Mods::MinecraftPlugin::IsDestroying(GetRuntime())) {
        Bridge().OnDownloadProgress.RemoveListener(progressListener);
    }
    downloading = false;
    if (currentView != nullptr) {
        ShowDownload(0.0f);
    }
}

void InstallScreenController::OnDisable() {
    CancelDownload();
    InstallScreenBaseController::OnDisable();
}

void InstallScreenController::OnEnable() {
    InstallScreenBaseController::OnEnable();  // subscribes
    if (currentView == nullptr) {
        return;
    }
    if (currentView->SubPage() != nullptr) {
        // Set both ways on each enabling, so the authored withSubPage flag wins over the state the
        // object was saved in.
        currentView->SubPage()->SetActive(withSubPage);
    }
    if (currentView->WaitPage() != nullptr) {
        currentView->WaitPage()->SetActive(true);
    }
}

void InstallScreenController::OnDestroy() {
    InstallScreenBaseController::OnDestroy();
    CancelDownload();
    KillAnims();
}

void InstallScreenController::Subscribe() {
    InstallScreenBaseController::Subscribe();
    if (currentView == nullptr) {
        return;
    }
    installClick.Subscribe(currentView->InstallModButton(), [this] { OnInstallAutoButtonClick(); });
    installManuallyClick.Subscribe(currentView->InstallModManuallyButton(),
                                   [this] { OnInstallManuallyButtonClick(); });
    // The call is virtual: the base's back step runs unless a subclass replaces it.
    backClick.Subscribe(currentView->BackButton(), [this] { OnBackButtonClick(); });
}

void InstallScreenController::Unsubscribe() {
    // The screen's own buttons go first and the base's rate-us last, the reverse of Subscribe.
    installClick.Unsubscribe();
    installManuallyClick.Unsubscribe();
    backClick.Unsubscribe();
    InstallScreenBaseController::Unsubscribe();
}

// Starts one endless fade per slot of loadingAnims, half a second apart. The handles are kept in
// the slots because KillAnims can stop a fade only through them.
Engine::Routine InstallScreenController::StartLoadingAnims() {
    const std::vector<Engine::Image*>& points = RequireInstallView().LoadingPoints();
    for (std::size_t i = 0; i < loadingAnims.size(); ++i) {
        // Fewer than three points (or an unset one) ends the routine here.
        Engine::Image* point = points.at(i);
        if (point == nullptr) {
            throw std::out_of_range("InstallScreenView.loadingPoints[" + std::to_string(i) +
                                    "] is not set");
        }
        // A showing within the five seconds of the previous one finds that showing's
        // animation in the slot; it is stopped first so no point is left pulsing forever
        // under a handle nothing holds any more.
        loadingAnims[i].Kill(false);
        // Fades from the alpha the getter reads to 0. The point is captured by value, since the
        // loop variable is gone when the tween calls back.
        loadingAnims[i] =
            tweens->To([point] { return point->Alpha(); },
                       [point](float alpha) { point->SetAlpha(alpha); }, 0.0f, PointFadeSeconds);
        // A loop count of -1 repeats until Kill. Restart jumps back to the starting alpha, so a
        // point fades out over and over and never fades in.
        loadingAnims[i].SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Restart);
        co_await Engine::WaitSeconds{PointsApartSeconds};
    }
}

Engine::Routine InstallScreenController::TimerCoroutine() {
    co_await Engine::WaitSeconds{WaitPageSeconds};
    EndWaitPage();
}

void InstallScreenController::EndWaitPage() {
    KillAnims();
    if (currentView != nullptr && currentView->WaitPage() != nullptr) {
        currentView->WaitPage()->SetActive(false);
    }
}

void InstallScreenController::KillAnims() {
    // The starting job goes first: if it were still waiting between two points, it could wake
    // later and start a fade after the others had been stopped.
    loadingAnimsJob.Kill();
    // Without completing: each point keeps the alpha it has now. Dead handles ignore this.
    for (Engine::Tween& anim : loadingAnims) {
        anim.Kill(false);
    }
}

void InstallScreenController::OnInstallAutoButtonClick() {
    soundsManager->PlayClick();
    if (Mods::MinecraftPlugin::Instance(GetRuntime()).CheckMcpeInstalled()) {
        windowsManager->ShowInstallModResultScreen();
        (void)StartJob(InstallAutoJob(), "InstallScreen.InstallAutoJob");
        return;
    }
    windowsManager->ShowUniversalMessage("msg_not_installed");
    windowsManager->HideInstallModResultScreen();
}

Engine::Routine InstallScreenController::InstallAutoJob() {
    co_await Engine::WaitForEndOfFrame{};
    const Mods::ModDescription& md =
        withSubPage ? appCore->GetSubModDescription(subModId) : appCore->GetModDescription(modId);
    // A packaged add-on is handed on once its copy is complete, a frame or more from now.
    const auto handedOn = WhileAlive([this, mod = modId](const std::exception* failure) {
        if (failure != nullptr) {
            ReturnAfterFailedInstall(*failure);
        } else {
            installedMarks->Record(mod, Mods::InstallWay::Automatic);
        }
    });
    try {
        if (md.online) {
            Bridge().AddDownloadedMod(md.fileName);
            handedOn(nullptr);
        } else {
            Bridge().AddModFromApp(md.fileName, handedOn);
        }
    } catch (const std::exception& failure) {
        handedOn(&failure);
    }
}

Mods::MinecraftPlugin::HandedOn InstallScreenController::WhileAlive(
    Mods::MinecraftPlugin::HandedOn then) const {
    return [alive = LifeToken(), then = std::move(then)](const std::exception* failure) {
        if (!alive.expired()) {
            then(failure);
        }
    };
}

void InstallScreenController::ReturnAfterFailedInstall(const std::exception& failure) {
    // The result screen already says the add-on is on its way; it must not stay up alone
    // when the copy failed or the game was not started with it. The user is back on the
    // install screen and told why.
    GetRuntime().GetLog().Error(failure.what());
    windowsManager->ReturnFromInstallModResultScreen();
    // Coming back enables the screen, which puts its wait page up; but this is no showing,
    // so no timer would take it down, and it would cover the buttons the message asks the
    // user to press again. The user has waited through the wait page already.
    EndWaitPage();
    windowsManager->ShowUniversalMessage(std::string(Mods::InstallFailureMessageKey(failure)));
}

void InstallScreenController::OnInstallManuallyButtonClick() {
    soundsManager->PlayClick();
    const Mods::ModDescription& md =
        withSubPage ? appCore->GetSubModDescription(modId) : appCore->GetModDescription(modId);
    GetRuntime().GetLog().Info(md.fileName + " " + md.GetSaveName());
    windowsManager->ShowSavingPopup();
    installedMarks->ExpectManualSave(modId);
    (void)StartJob(InstalModManuallyJob(md), "InstallScreen.InstalModManuallyJob");
}

Engine::Routine InstallScreenController::InstalModManuallyJob(Mods::ModDescription md) {
    co_await Engine::WaitSeconds{ManualInstallDelaySeconds};
    // No report will come for a file the plug-in never got: the saving ends here, as it does
    // on the plug-in's error report, so the popup is never left up waiting.
    const auto handedOn = WhileAlive([this](const std::exception* failure) {
        if (failure != nullptr) {
            appCore->SavingFailed(Mods::InstallFailureMessageKey(*failure), failure->what());
        }
    });
    try {
        if (md.online) {
            Bridge().AddDownloadedModManually(md.fileName, md.GetSaveName());
        } else {
            Bridge().AddModFromAppManually(md.fileName, md.GetSaveName(), handedOn);
        }
    } catch (const std::exception& failure) {
        handedOn(&failure);
    }
}

void InstallScreenController::OnPolicyButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowPolicyScreen({});
}

void InstallScreenController::Reflect(Engine::Reflector& reflector) {
    InstallScreenBaseController::Reflect(reflector);
    reflector.Field("subModId", subModId);
    reflector.Field("withSubPage", withSubPage);
    // Subscribe does not wire this handler; it is registered as a named operation instead, so the
    // name must stay in step with whatever invokes it.
    reflector.Op("OnPolicyButtonClick", [this] { OnPolicyButtonClick(); });
}

void InstallScreenController::Inject(Engine::Container& container) {
    InstallScreenBaseController::Inject(container);
    appCore = &container.Resolve<Core::AppCore>();
    tweens = &container.Resolve<Engine::TweenManager>();
    installedMarks = &container.Resolve<Mods::InstalledMarks>();
    online = container.TryResolve<Mods::Online::OnlineCatalogue>();
}

}  // namespace Larkspur::UI::InstallScreen
