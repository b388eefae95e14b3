// The whole app on its real scene, headless (headless_bench_app.h), with the shipped catalogue
// (8 mods) and ones grown to 800 and 5,000: the start to the first frame, an idle frame with the
// main menu or the mod list up, the frame that opens the mod list or a description page, a wheel
// notch over the list (one, and ten in one frame), and the peak resident memory of a start. The
// budgets these are read against are in the README's figures table; nothing here asserts them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/items/mod_list_controller.h"
#include "app/ui/windows_manager.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "headless_bench_app.h"
#include "platform/console/console_target.h"

namespace {

using Larkspur::Platform::HeadlessApp;
using LarkspurBench::PeakResidentKb;
using LarkspurBench::ResetPeakResident;

std::unique_ptr<HeadlessApp> StartApp(int mods) {
    auto app = LarkspurBench::StartHeadless(
        LarkspurBench::HeadlessOptions(LarkspurBench::GrownAssets(mods)));
    app->GetRuntime().RunFrame();
    return app;
}

// Construction of the backends, the scene's load and start, and its first frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    const int mods = static_cast<int>(state.range(0));
    long peakKb = 0;
    for (auto _ : state) {
        ResetPeakResident();
        auto app = StartApp(mods);
        peakKb = std::max(peakKb, PeakResidentKb());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_StartToFirstFrame)->Arg(8)->Arg(800)->Arg(5000)->Unit(benchmark::kMillisecond);

// One frame with the main menu up and nothing moving (10 s after the start: the loading
// screen has gone and the banner has loaded).
void BM_IdleFrame(benchmark::State& state) {
    auto app = StartApp(static_cast<int>(state.range(0)));
    Engine::Runtime& runtime = app->GetRuntime();
    runtime.RunFrames(600);
    const std::uint64_t looks = runtime.Revisions().Looks();
    for (auto _ : state) {
        runtime.RunFrame();
    }
    // Zero when the idle app is really idle: a window has nothing to draw again.
    state.counters["looks_changes"] = static_cast<double>(runtime.Revisions().Looks() - looks);
}
BENCHMARK(BM_IdleFrame)->Arg(8)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The app 10 s after its start (the main menu up, the banner loaded).
std::unique_ptr<HeadlessApp> SettledApp(int mods) {
    auto app = StartApp(mods);
    app->GetRuntime().RunFrames(600);
    return app;
}

Larkspur::WindowsManager& Windows(HeadlessApp& app) {
    return app.GetRuntime().Services().Resolve<Larkspur::WindowsManager>();
}

Larkspur::UI::Items::ModListController& ModList(HeadlessApp& app) {
    return *app.GetRuntime().Root().GetComponentInChildren<Larkspur::UI::Items::ModListController>(
        true);
}

// The frame that opens the mod list from the main menu (and lays it out).
void BM_OpenModList(benchmark::State& state) {
    auto app = SettledApp(static_cast<int>(state.range(0)));
    Engine::Runtime& runtime = app->GetRuntime();
    for (auto _ : state) {
        Windows(*app).ShowModsScreen();
        runtime.RunFrame();
        state.PauseTiming();
        Windows(*app).HideModsScreen();
        Windows(*app).ShowMainScreen();
        runtime.RunFrames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenModList)->Arg(8)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The frame that opens a description page from the mod list for the first time, which builds
// the page: eight mods spread over the catalogue, each opened once.
void BM_OpenNewDescription(benchmark::State& state) {
    const int mods = static_cast<int>(state.range(0));
    auto app = SettledApp(mods);
    Engine::Runtime& runtime = app->GetRuntime();
    Windows(*app).ShowModsScreen();
    runtime.RunFrames(2);
    int opened = 0;
    for (auto _ : state) {
        Windows(*app).ShowAppDescriptionScreen(opened * mods / 8);
        runtime.RunFrame();
        state.PauseTiming();
        Windows(*app).HideAppDescriptionScreen();
        Windows(*app).ShowModsScreen();
        runtime.RunFrames(2);
        ++opened;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenNewDescription)
    ->Arg(8)
    ->Arg(800)
    ->Arg(5000)
    ->Iterations(8)
    ->Unit(benchmark::kMicrosecond);

// The frame that opens a description page (the middle mod's) from the mod list again.
void BM_OpenDescription(benchmark::State& state) {
    const int mods = static_cast<int>(state.range(0));
    auto app = SettledApp(mods);
    Engine::Runtime& runtime = app->GetRuntime();
    Windows(*app).ShowModsScreen();
    runtime.RunFrames(2);
    for (auto _ : state) {
        Windows(*app).ShowAppDescriptionScreen(mods / 2);
        runtime.RunFrame();
        state.PauseTiming();
        Windows(*app).HideAppDescriptionScreen();
        Windows(*app).ShowModsScreen();
        runtime.RunFrames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDescription)->Arg(8)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);

// With the mod list up: one frame with a wheel notch over the list's middle (down until the
// end, then up again), and one frame with nothing moving.
void BM_ModListWheelNotch(benchmark::State& state) {
    auto app = SettledApp(static_cast<int>(state.range(0)));
    Engine::Runtime& runtime = app->GetRuntime();
    Windows(*app).ShowModsScreen();
    runtime.RunFrames(2);
    Engine::ScrollRect& scroll = *ModList(*app).scrollRect;
    const Engine::Rect view = scroll.Viewport()->WorldRect();
    const Engine::Vector2 middle{view.x + view.width / 2, view.y + view.height / 2};
    float direction = 1;
    for (auto _ : state) {
        runtime.GetInput().QueuePointer(
            {Engine::PointerEvent::Kind::Wheel, middle, {0, direction}});
        runtime.RunFrame();
        const float at = scroll.VerticalNormalizedPosition();
        if ((direction > 0 && at <= 0) || (direction < 0 && at >= 1)) {
            direction = -direction;
        }
    }
}
BENCHMARK(BM_ModListWheelNotch)->Arg(8)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Ten notches that arrive before one frame, queued as the window queues them (added up into
// one event), over the list's middle; down, then up, as above.
void BM_ModListTenNotchesInOneFrame(benchmark::State& state) {
    auto app = SettledApp(static_cast<int>(state.range(0)));
    Engine::Runtime& runtime = app->GetRuntime();
    Windows(*app).ShowModsScreen();
    runtime.RunFrames(2);
    Engine::ScrollRect& scroll = *ModList(*app).scrollRect;
    const Engine::Rect view = scroll.Viewport()->WorldRect();
    const Engine::Vector2 middle{view.x + view.width / 2, view.y + view.height / 2};
    float direction = 1;
    for (auto _ : state) {
        for (int notch = 0; notch < 10; ++notch) {
            runtime.GetInput().QueueWheel(
                {Engine::PointerEvent::Kind::Wheel, middle, {0, direction}});
        }
        runtime.RunFrame();
        const float at = scroll.VerticalNormalizedPosition();
        if ((direction > 0 && at <= 0) || (direction < 0 && at >= 1)) {
            direction = -direction;
        }
    }
}
BENCHMARK(BM_ModListTenNotchesInOneFrame)
    ->Arg(8)
    ->Arg(800)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

// The console finding a target by type, index and field: the last mod's install button.
void BM_ConsoleLookup(benchmark::State& state) {
    const int mods = static_cast<int>(state.range(0));
    auto app = SettledApp(mods);
    Engine::Runtime& runtime = app->GetRuntime();
    std::string error;
    const auto target = Larkspur::Platform::Console::ParseTarget(
        "AppDescriptionScreenView[" + std::to_string(mods - 1) + "].installButton", error);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Larkspur::Platform::Console::ResolveTarget(runtime.Root(), *target, error, &runtime));
    }
}
BENCHMARK(BM_ConsoleLookup)->Arg(8)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameModList(benchmark::State& state) {
    auto app = SettledApp(static_cast<int>(state.range(0)));
    Engine::Runtime& runtime = app->GetRuntime();
    Windows(*app).ShowModsScreen();
    runtime.RunFrames(60);
    for (auto _ : state) {
        runtime.RunFrame();
    }
}
BENCHMARK(BM_IdleFrameModList)->Arg(8)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
