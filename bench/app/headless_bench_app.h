#pragma once

// What the app's benchmarks share: the whole app, headless, on its real scene and laid out by
// the program's own text measurer (HarfBuzz over the Debian fonts, as the window and headless
// screenshots do), and the process's peak resident set.
#include <fstream>
#include <memory>
#include <string>

#include "app/register_app_components.h"
#include "engine/assets/asset_store.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/services/ad_sdk.h"
#include "platform/desktop/offscreen_drawing.h"
#include "platform/headless/headless_app.h"

namespace LarkspurBench {

// The packaged assets with the catalogue grown to `mods` (tools/grow_catalogue.py, made by the
// build in bench-assets/).
inline std::string GrownAssets(int mods) {
    return std::string(LARKSPUR_BENCH_ASSETS) + "/mods-" + std::to_string(mods);
}

// Headless on `assetsDir`, without the app-open ad, so that nothing moves once the loading
// screen has gone.
inline Larkspur::Platform::AppOptions HeadlessOptions(std::string assetsDir) {
    Larkspur::Platform::AppOptions options;
    options.headless = true;
    options.assetsDir = std::move(assetsDir);
    options.adsFill[Engine::AdFormatIndex(Engine::AdFormat::AppOpen)] = false;
    return options;
}

// The scene loaded and started, its log quiet, before its first frame.
inline std::unique_ptr<Larkspur::Platform::HeadlessApp> StartHeadless(
    const Larkspur::Platform::AppOptions& options) {
    auto app = std::make_unique<Larkspur::Platform::HeadlessApp>(
        options, Larkspur::Platform::Desktop::MakeOffscreenDrawing);
    app->GetRuntime().GetLog().SetEchoToStderr(false);
    app->LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& assets) {
        Larkspur::RegisterAppComponents(registry);
        Larkspur::RegisterAppAssetKinds(assets);
    });
    return app;
}

// The kernel's high-water mark of this process's resident set, in kB; ResetPeakResident (5
// written to clear_refs) starts it again, so that each start is measured on its own.
inline long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

inline void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace LarkspurBench
