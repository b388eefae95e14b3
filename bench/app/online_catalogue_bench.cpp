// The whole app headless on its real scene with a signed 5,000-mod online index in its cache
// (made by the build with bench/make_online_index.cmake; the server it names is down, so the
// fetch fails at once and the cached mods stay), against the offline start: the start to the
// first frame, the main thread's frame that takes the index in (its parse, signature check and
// filing run on a worker), the longest frame while the 5,000 entries join the templates, and
// the peak resident memory until all have. The budgets these are read against are in the README's
// figures table; nothing here asserts them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/injection/container.h"
#include "engine/runtime/runtime.h"
#include "engine/services/online_catalogue_control.h"
#include "headless_bench_app.h"

namespace {

using Larkspur::Platform::AppOptions;
using Larkspur::Platform::HeadlessApp;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr std::size_t OnlineMods = 5000;
constexpr std::size_t PackagedMods = 8;
const std::string Online = std::string(LARKSPUR_BENCH_ASSETS) + "/online-5000";

using LarkspurBench::PeakResidentKb;
using LarkspurBench::ResetPeakResident;

// The shipped catalogue; with `online`, the cached index too.
std::unique_ptr<HeadlessApp> StartApp(bool online) {
    AppOptions options = LarkspurBench::HeadlessOptions(LarkspurBench::GrownAssets(8));
    if (online) {
        options.dataDir = Online + "/data";
        options.catalogueUrl = "https://127.0.0.1:9/index.json";
        options.catalogueKey = Online + "/catalogue.pub";
    }
    auto app = LarkspurBench::StartHeadless(options);
    app->GetRuntime().RunFrame();
    return app;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Construction of the backends, the scene's load and start, and its first frame: 0 offline,
// 1 with the cached index.
void BM_StartToFirstFrame(benchmark::State& state) {
    const bool online = state.range(0) != 0;
    for (auto _ : state) {
        auto app = StartApp(online);
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From the start until every online entry has joined the catalogue and the scene's templates
// (its description page is built only when shown). The time is that of the one
// frame in which the catalogue grew to 5,008 mods (the merge, on the main thread); the
// counters are the longest frame after it and the peak resident memory of the whole start.
void BM_CachedIndexTakenIn(benchmark::State& state) {
    std::vector<double> mergeMs;
    std::vector<double> longestMs;
    long peakKb = 0;
    for (auto _ : state) {
        ResetPeakResident();
        auto app = StartApp(true);
        Engine::Runtime& runtime = app->GetRuntime();
        const auto& control = runtime.Services().Resolve<Engine::OnlineCatalogueControl>();
        double merge = 0;
        double longest = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < limit && !control.Settled()) {
            const std::size_t before = control.ModCount();
            const auto begin = std::chrono::steady_clock::now();
            runtime.RunFrame();
            const Milliseconds took = std::chrono::steady_clock::now() - begin;
            if (before < PackagedMods + OnlineMods &&
                control.ModCount() == PackagedMods + OnlineMods) {
                merge = took.count();
            } else if (merge > 0) {
                longest = std::max(longest, took.count());
            }
        }
        if (control.ModCount() != PackagedMods + OnlineMods) {
            state.SkipWithError("the cached index was not taken in");
            break;
        }
        peakKb = std::max(peakKb, PeakResidentKb());
        state.SetIterationTime(merge / 1000.0);
        mergeMs.push_back(merge);
        longestMs.push_back(longest);
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["merge_frame_ms"] = Median(mergeMs);
    state.counters["longest_later_frame_ms"] = Median(longestMs);
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_CachedIndexTakenIn)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
