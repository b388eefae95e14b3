// The language switch in the whole app on its real scene, headless, at 8, 800 and 5,000 mods
// (the catalogues grown by the build in bench-assets/), laid out by the program's own text
// measurer: the main thread's CPU time from a choice on the language page (as the page makes
// it, ChooseLocale) to the end of the frame that applies it: the choice, any frame until the
// new language's file has been read and checked on the localization's thread, and the frame
// in which every listener, the layout and the rest run. Headless, that frame is the next one,
// which waits for the reading (the wait is no CPU); `wall_ms` is the time from the choice to
// the end of that frame. Each choice reads a file: it goes between Russian and German, neither
// the fallback. The preferences write that follows a choice runs on a worker and is not part
// of it, nor are the mod names folded on the mod list's worker meanwhile. The budget is in
// the README's figures table; nothing here asserts it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/ui/windows_manager.h"
#include "engine/localization/localization.h"
#include "engine/runtime/runtime.h"
#include "headless_bench_app.h"

namespace {

using Larkspur::Platform::AppOptions;
using Larkspur::Platform::HeadlessApp;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Settled (10 s after the start) with the language page up over the menu.
std::unique_ptr<HeadlessApp> AppOnTheLanguagePage(int mods) {
    AppOptions options = LarkspurBench::HeadlessOptions(LarkspurBench::GrownAssets(mods));
    options.locale = "en";
    auto app = LarkspurBench::StartHeadless(options);
    Engine::Runtime& runtime = app->GetRuntime();
    runtime.RunFrames(600);
    runtime.Services().Resolve<Larkspur::WindowsManager>().ShowSettingsPopup();
    runtime.RunFrames(60);
    return app;
}

void BM_LanguageSwitchFrame(benchmark::State& state) {
    auto app = AppOnTheLanguagePage(static_cast<int>(state.range(0)));
    Engine::Runtime& runtime = app->GetRuntime();
    auto& localization = runtime.Services().Resolve<Engine::Localization>();
    const Engine::Locale* choices[] = {localization.GetLocale("ru"), localization.GetLocale("de")};
    int next = 0;
    double choiceMs = 0;
    double wallMs = 0;
    int frames = 0;
    int count = 0;
    for (auto _ : state) {
        const Engine::Locale* chosen = choices[next];
        const double begin = ThreadCpuSeconds();
        const double wallBegin = WallSeconds();
        localization.ChooseLocale(chosen, {});
        const double choice = ThreadCpuSeconds();
        for (int i = 0; i < 600 && localization.SelectedLocale() != chosen; ++i) {
            runtime.RunFrame();
            ++frames;
        }
        state.SetIterationTime(ThreadCpuSeconds() - begin);
        wallMs += (WallSeconds() - wallBegin) * 1000;
        choiceMs += (choice - begin) * 1000;
        ++count;
        next = 1 - next;
        // The frames after it settle, as a person's next choice comes later.
        state.PauseTiming();
        runtime.RunFrames(5);
        state.ResumeTiming();
    }
    // The choice alone (handing the reading over), and how long the switch took.
    state.counters["choice_ms"] = choiceMs / count;
    state.counters["wall_ms"] = wallMs / count;
    state.counters["frames"] = static_cast<double>(frames) / count;
}
BENCHMARK(BM_LanguageSwitchFrame)
    ->Arg(8)
    ->Arg(800)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Where the list's part of a switch went: the main thread's CPU time of the frame that shows
// the mod list after a switch, which takes the names the worker folded meanwhile and puts the
// list in the new language's order.
void BM_OpenModListAfterSwitch(benchmark::State& state) {
    auto app = AppOnTheLanguagePage(static_cast<int>(state.range(0)));
    Engine::Runtime& runtime = app->GetRuntime();
    auto& windows = runtime.Services().Resolve<Larkspur::WindowsManager>();
    auto& localization = runtime.Services().Resolve<Engine::Localization>();
    const Engine::Locale* choices[] = {localization.GetLocale("ru"), localization.GetLocale("de")};
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        localization.ChooseLocale(choices[next], {});
        next = 1 - next;
        runtime.RunFrames(5);
        windows.HideSettingsPopup();
        runtime.RunFrames(60);
        // A person takes far longer to reach the list than the worker to fold the names.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state.ResumeTiming();
        const double begin = ThreadCpuSeconds();
        windows.ShowModsScreen();
        runtime.RunFrame();
        state.SetIterationTime(ThreadCpuSeconds() - begin);
        state.PauseTiming();
        runtime.RunFrames(60);
        windows.HideModsScreen();
        runtime.RunFrames(60);
        windows.ShowSettingsPopup();
        runtime.RunFrames(60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenModListAfterSwitch)
    ->Arg(8)
    ->Arg(800)
    ->Arg(5000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
