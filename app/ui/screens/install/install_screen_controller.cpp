#include "app/ui/screens/install/install_screen_controller.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/mods/install_failure_message.h"
#include "app/mods/installed_marks.h"
#include "app/mods/minecraft_plugin.h"
#include "app/mods/mod_description.h"
#include "app/ui/screens/install/install_screen_view.h"
#include "app/ui/windows_manager.h"
#include "engine/injection/container.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"

namespace Larkspur::UI::InstallScreen {

namespace {

constexpr int KeepModId = -1;
constexpr double WaitPageSeconds = 5.0;
constexpr double PointsApartSeconds = 0.5;
constexpr float PointFadeSeconds = 1.5f;
constexpr double ManualInstallDelaySeconds = 0.1;

}  // namespace

void InstallScreenController::Awake() {
    InstallScreenBaseController::Awake();
    currentView = dynamic_cast<InstallScreenView*>(view);
}

InstallScreenView& InstallScreenController::RequireInstallView() const {
    if (currentView == nullptr) {
        throw std::logic_error("The install screen on " + Object().Path() +
                               " has no InstallScreenView");
    }
    return *currentView;
}

void InstallScreenController::Initialize(int id) {
    if (id != KeepModId) {
        modId = id;
    }
    InstallScreenView& screen = RequireInstallView();
    for (Engine::Image* point : screen.LoadingPoints()) {
        if (point != nullptr) {
            point->SetColor(Engine::Color{1, 1, 1, 1});
        }
    }
    if (screen.WaitPage() != nullptr) {
        screen.WaitPage()->SetActive(false);
    }
}

void InstallScreenController::ShowThis(bool withoutHide) {
    InstallScreenBaseController::ShowThis(withoutHide);
    timerJob = StartJob(TimerCoroutine(), "InstallScreen.TimerCoroutine");
    loadingAnimsJob = StartJob(StartLoadingAnims(), "InstallScreen.StartLoadingAnims");
}

void InstallScreenController::OnEnable() {
    InstallScreenBaseController::OnEnable();  // subscribes
    if (currentView == nullptr) {
        return;
    }
    if (currentView->SubPage() != nullptr) {
        currentView->SubPage()->SetActive(withSubPage);
    }
    if (currentView->WaitPage() != nullptr) {
        currentView->WaitPage()->SetActive(true);
    }
}

void InstallScreenController::OnDestroy() {
    InstallScreenBaseController::OnDestroy();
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
    backClick.Subscribe(currentView->BackButton(), [this] { OnBackButtonClick(); });
}

void InstallScreenController::Unsubscribe() {
    installClick.Unsubscribe();
    installManuallyClick.Unsubscribe();
    backClick.Unsubscribe();
    InstallScreenBaseController::Unsubscribe();
}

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
        loadingAnims[i] =
            tweens->To([point] { return point->Alpha(); },
                       [point](float alpha) { point->SetAlpha(alpha); }, 0.0f, PointFadeSeconds);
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
    try {
        Mods::MinecraftPlugin::Instance(GetRuntime()).AddModFromApp(md.fileName);
        installedMarks->Record(modId, Mods::InstallWay::Automatic);
    } catch (const std::exception& failure) {
        ReturnAfterFailedInstall(failure);
    }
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
    try {
        Mods::MinecraftPlugin::Instance(GetRuntime())
            .AddModFromAppManually(md.fileName, md.GetSaveName());
    } catch (const std::exception& failure) {
        // No report will come for a file the plug-in never got: the saving ends here, as it
        // does on the plug-in's error report, so the popup is never left up waiting.
        appCore->SavingFailed(Mods::InstallFailureMessageKey(failure), failure.what());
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
    reflector.Op("OnPolicyButtonClick", [this] { OnPolicyButtonClick(); });
}

void InstallScreenController::Inject(Engine::Container& container) {
    InstallScreenBaseController::Inject(container);
    appCore = &container.Resolve<Core::AppCore>();
    tweens = &container.Resolve<Engine::TweenManager>();
    installedMarks = &container.Resolve<Mods::InstalledMarks>();
}

}  // namespace Larkspur::UI::InstallScreen
