#pragma once

#include <string>

#include "app/ui/base_screen_controller.h"
#include "engine/core/listener_list.h"
#include "engine/routines/job.h"

namespace Larkspur::UI::LoadingScreen {

class LoadingScreenView;

// The launch screen's controller. It is active from launch and never shown through the page
// stack. At start it shows the preloader, listens for the first app-open ad and starts its
// timer job: one second of preloader, then, once per frame, the progress time grows by the
// frame's scaled delta time until it reaches twice the ads manager's popup delay, while the
// bar and the percentage (floor of the fill times 100) follow. The frame after the bar is full it
// hands over: the main menu is shown, this screen's object is deactivated and the banner goes up.
//
// An app-open ad that finishes loading before the hand-over is shown at once; the listener
// then removes itself, so later loads never reach this screen. Main thread only (the ad
// event reaches the listener list through the dispatcher).
class LoadingScreenController : public BaseScreenController {
public:
    static constexpr float defaultWidth = 56.2f;
    static constexpr float fullWidth = 669.78f;

    // The percentage as the label shows it: at least two digits, then "%" ("07%", "100%").
    [[nodiscard]] static std::string ProgressLabel(int percent);
    // The bar's width for a fill of f (clamped to [0, 1]).
    [[nodiscard]] static float ProgressWidth(double f);

    [[nodiscard]] LoadingScreenView* CurrentView() const { return currentView; }
    [[nodiscard]] float CurrentTime() const { return currentTime; }
    [[nodiscard]] float TargetTime() const { return targetTime; }
    [[nodiscard]] const Engine::Job& TimerJob() const { return timerJob; }

protected:
    void Awake() override;
    void Start() override;
    // The scene never destroys this screen; if code does, the timer and the ad listener go
    // with it so neither reaches a component that is gone.
    void OnDestroy() override;

    LoadingScreenView* currentView = nullptr;

private:
    void Loading();
    Engine::Routine TimerRoutine();
    void OnOpenAdLoaded();
    void ToMainMenu();
    void RemoveOpenAdListener();
    [[nodiscard]] LoadingScreenView& RequireLoadingView() const;

    // The progress time is summed in ticks and compared in ticks, so the hand-over frame and
    // the percentages are exact on any frame rate; currentTime and targetTime are the same
    // values in seconds, for readers.
    float currentTime = 0;
    float targetTime = 0;
    Engine::Ticks currentTicks = 0;
    Engine::Ticks targetTicks = 0;
    Engine::Job timerJob;
    Engine::ListenerId openAdListener = 0;
};

}  // namespace Larkspur::UI::LoadingScreen
