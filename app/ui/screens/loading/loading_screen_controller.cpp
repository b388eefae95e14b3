/*
 * Runs the launch countdown and the hand-over to the main menu. Start shows the overlay and calls
 * Loading, which adds the ad listener, works out the target and starts TimerRoutine; that routine
 * advances and draws the progress until it calls ToMainMenu. The ad listener runs beside the timer
 * and does not change its length. The ad event, the hand-over and destruction all drop it through
 * RemoveOpenAdListener.
 */
#include "app/ui/screens/loading/loading_screen_controller.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "app/ads/ads_manager.h"
#include "app/ui/screens/loading/loading_screen_view.h"
#include "app/ui/windows_manager.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace Larkspur::UI::LoadingScreen {

std::string LoadingScreenController::ProgressLabel(int percent) {
    std::string text = std::to_string(percent);
    // The label 7 is one character long and gets one zero in front; 42 and 100 get none.
    if (text.size() < 2) {
        text.insert(0, 2 - text.size(), '0');
    }
    return text + "%";
}

float LoadingScreenController::ProgressWidth(double f) {
    const double fill = std::clamp(f, 0.0, 1.0);
    // An empty bar keeps the default width instead of vanishing. A fill of 0.5 gives 56.2 + 613.58
    // * 0.5 = 362.99.
    return static_cast<float>(defaultWidth + (fullWidth - defaultWidth) * fill);
}

void LoadingScreenController::Awake() {
    BaseScreenController::Awake();
    currentView = dynamic_cast<LoadingScreenView*>(view);
}

LoadingScreenView& LoadingScreenController::RequireLoadingView() const {
    if (currentView == nullptr) {
        throw std::logic_error("The loading screen on " + Object().Path() +
                               " has no LoadingScreenView");
    }
    return *currentView;
}

void LoadingScreenController::Start() {
    BaseScreenController::Start();
    if (Engine::SceneObject* overlay = RequireLoadingView().PreloaderOverlay()) {
        overlay->SetActive(true);
    }
    Loading();
}

void LoadingScreenController::Loading() {
    openAdListener = adsManager->OnOpenAdLoadedOnStart.AddListener([this] { OnOpenAdLoaded(); });
    // A popup delay of 3 gives a target of 6 seconds. The routine's opening one-second wait is not
    // counted in it.
    targetTime = adsManager->PopupDelay() * 2;
    targetTicks = Engine::SecondsToTicks(targetTime);
    timerJob = StartJob(TimerRoutine(), "LoadingScreen.TimerRoutine");
}

Engine::Routine LoadingScreenController::TimerRoutine() {
    co_await Engine::WaitSeconds{1};
    LoadingScreenView& screen = RequireLoadingView();
    if (screen.PreloaderOverlay() != nullptr) {
        screen.PreloaderOverlay()->SetActive(false);
    }
    const Engine::Time& time = GetRuntime().GetTime();
    while (true) {
        // The test comes before the time is added, so the full bar is drawn and stays for a frame.
        // A target of zero leaves here on the first pass, before the divisions below.
        if (currentTicks >= targetTicks) {
            ToMainMenu();
            co_return;
        }
        currentTicks += time.DeltaTicks();
        currentTime = static_cast<float>(Engine::TicksToSeconds(currentTicks));
        // targetTicks > 0 here. The fill is at most 1 even when the last frame carried the
        // time past the target; the percentage is its exact floor, from whole ticks.
        const Engine::Ticks filled = std::min(currentTicks, targetTicks);
        const double f = static_cast<double>(filled) / static_cast<double>(targetTicks);
        // Multiplying before dividing keeps the whole-number result: 1 tick of 3 gives 100 / 3 =
        // 33, while dividing first would give 0. The limit check keeps filled * 100 from
        // overflowing; larger values use the floating-point fill.
        const Engine::Ticks percent = filled <= std::numeric_limits<Engine::Ticks>::max() / 100
                                          ? filled * 100 / targetTicks
                                          : static_cast<Engine::Ticks>(f * 100);
        if (screen.ProgressText() != nullptr) {
            screen.ProgressText()->SetText(ProgressLabel(static_cast<int>(percent)));
        }
        if (screen.ProgressImage() != nullptr) {
            screen.ProgressImage()->SetSizeWithCurrentAnchors(Engine::Axis::Horizontal,
                                                              ProgressWidth(f));
        }
        co_await Engine::WaitForNextFrame{};
    }
}

void LoadingScreenController::OnOpenAdLoaded() {
    GetRuntime().GetLog().Warning("OPEN APP AD LOADED");
    adsManager->ShowAppOpenAd();
    RemoveOpenAdListener();
}

void LoadingScreenController::ToMainMenu() {
    // The listener goes first, so an ad that loads from now on no longer sets off ShowAppOpenAd
    // from here.
    RemoveOpenAdListener();
    windowsManager->ShowMainScreen();
    Object().SetActive(false);
    adsManager->ShowBanner();
}

void LoadingScreenController::RemoveOpenAdListener() {
    // Removing an id that is already gone does nothing, so the hand-over may always call it.
    adsManager->OnOpenAdLoadedOnStart.RemoveListener(openAdListener);
    openAdListener = 0;
}

void LoadingScreenController::OnDestroy() {
    BaseScreenController::OnDestroy();
    // Killing the job keeps the routine from resuming and using members of a destroyed controller.
    timerJob.Kill();
    // The id is 0 if Loading never ran or the listener is already removed; the ads manager is then
    // not touched.
    if (openAdListener != 0) {
        RemoveOpenAdListener();
    }
}

}  // namespace Larkspur::UI::LoadingScreen
