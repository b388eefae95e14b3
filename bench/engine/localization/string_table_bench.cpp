// The string table of the catalogue grown to 5,000 mods (17 languages, about 76 MB in all;
// made by the build in bench-assets/) as the app reads it from its language files: at the
// start, the index, the first language and the system's, and when another language is
// selected, that language's file alone. Reports the heap the table keeps and the most the
// reading had in use at once.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/localization/localization.h"

namespace {

// The heap in use, counted by the allocation functions below: a process-wide figure is the
// only kind a replaced operator new can keep.
struct HeapCount {
    std::size_t live = 0;
    std::size_t peak = 0;
};
HeapCount heap;

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    heap.live += malloc_usable_size(block);
    heap.peak = std::max(heap.peak, heap.live);
    return block;
}

void Free(void* block) {
    if (block != nullptr) {
        heap.live -= malloc_usable_size(block);
        std::free(block);
    }
}

double Megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

constexpr const char* Assets = LARKSPUR_BENCH_ASSETS "/mods-5000";

Engine::LanguageFilesSource Source(const Engine::AssetStore& assets) {
    return {"localization/translations",
            [&assets](const std::string& path) { return assets.OpenText(path); }};
}

// Measures `load` on `localization`, which it leaves holding the table.
template <class Load>
void Measure(benchmark::State& state, Engine::Localization& localization, Load load) {
    const std::size_t before = heap.live;
    heap.peak = heap.live;
    load(localization);
    state.counters["table_MB"] = Megabytes(heap.live - before);
    state.counters["peak_MB"] = Megabytes(heap.peak - before);
}

void BM_ReadAtStart(benchmark::State& state) {
    const Engine::AssetStore assets(Assets);
    Engine::Log log;
    for (auto _ : state) {
        std::optional<Engine::Localization> localization(std::in_place, log);
        localization->SetSystemLanguage("de_DE");
        Measure(state, *localization, [&](Engine::Localization& l) {
            l.AddTable(std::string(Engine::Localization::DefaultTable), Source(assets));
        });
        state.PauseTiming();
        localization.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadAtStart)->Unit(benchmark::kMillisecond);

void BM_SelectAnotherLanguage(benchmark::State& state) {
    const Engine::AssetStore assets(Assets);
    Engine::Log log;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Engine::Localization> localization(std::in_place, log);
        localization->AddTable(std::string(Engine::Localization::DefaultTable), Source(assets));
        state.ResumeTiming();
        // Measured from the table holding one language to the table holding two.
        Measure(state, *localization,
                [](Engine::Localization& l) { l.SetSelectedLocale(l.GetLocale("ru")); });
        state.PauseTiming();
        localization.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectAnotherLanguage)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Free(block);
}
void operator delete[](void* block) noexcept {
    Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}
