// A manual install of a 100 MB add-on, with the backends set as the window sets them (no frame
// waits for the plug-in's worker), frames paced at 60 a second: the longest frame from the
// click on "install manually" until the plug-in's report has taken the saving popup down,
// which is the longest the popup stands still (its budget is 16 ms). The copy into the private
// folder and the plug-in's save into the downloads folder are real, flushed file copies.
// Nothing here asserts the budget; the README's figures table reads it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/core/app_core.h"
#include "app/mods/mod_description.h"
#include "app/register_app_components.h"
#include "app/ui/screens/install/install_screen_controller.h"
#include "app/ui/windows_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/services/ad_sdk.h"
#include "engine/time/clock.h"
#include "platform/console/console_target.h"
#include "platform/console/recording_openers.h"
#include "platform/host/app_backends.h"

namespace {

namespace fs = std::filesystem;
using namespace Larkspur::Platform;

constexpr std::size_t AddonBytes = std::size_t{100} << 20;
constexpr int InstalledMod = 4;

void RegisterApp(Engine::ComponentRegistry& registry, Engine::AssetStore& assets) {
    Larkspur::RegisterAppComponents(registry);
    Larkspur::RegisterAppAssetKinds(assets);
}

// Grows a packaged add-on to 100 MB of noise (it does not compress, as a real add-on's
// textures do not), unless it is that large already.
void GrowAddon(const fs::path& file) {
    std::error_code error;
    if (fs::file_size(file, error) == AddonBytes) {
        return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::mt19937_64 noise(7);
    std::vector<std::uint64_t> chunk(1 << 16);
    for (std::size_t written = 0; written < AddonBytes; written += chunk.size() * 8) {
        std::generate(chunk.begin(), chunk.end(), noise);
        out.write(reinterpret_cast<const char*>(chunk.data()),
                  static_cast<std::streamsize>(chunk.size() * 8));
    }
}

struct Install {
    double longestFrameMs = 0;
    double seconds = 0;
    int frames = 0;
    double savedMB = 0;  // what reached the downloads folder
};

Install RunManualInstall(const fs::path& work, const fs::path& assets) {
    AppOptions options;
    options.headless = true;
    options.assetsDir = assets.string();
    options.dataDir = (work / "data").string();
    options.adsFill[Engine::AdFormatIndex(Engine::AdFormat::AppOpen)] = false;
    AppBackendSettings settings = AppBackendSettings::From(options);
    settings.framesWaitForWorkers = false;  // as in the window
    Engine::VirtualClock clock;
    AppBackends backends(clock, settings);
    Engine::Runtime& runtime = backends.GetRuntime();
    runtime.GetLog().SetEchoToStderr(false);
    Engine::RecordingAudioDevice audio(runtime.GetTime());
    RecordingFileOpener files;
    RecordingUrlOpener urls;
    RecordingFileManager fileManager;
    backends.BindHost(HostBackends{audio, files, urls, fileManager});
    backends.LoadScene(RegisterApp);
    GrowAddon(assets / "addons" /
              runtime.Services()
                  .Resolve<Larkspur::Core::AppCore>()
                  .GetModDescription(InstalledMod)
                  .fileName);

    auto& windows = runtime.Services().Resolve<Larkspur::WindowsManager>();
    runtime.RunFrames(600);  // the main menu is up, every page built
    windows.ShowAppDescriptionScreen(InstalledMod);
    windows.ShowInstallModScreen(InstalledMod);
    runtime.RunFrames(320);  // the wait page has gone
    std::string error;
    const auto popupTarget =
        Console::ParseTarget("WindowsManagerView.savingScreenController", error);
    Engine::SceneObject* popup =
        Console::ResolveTarget(runtime.Root(), *popupTarget, error, &runtime)->object;
    auto* install =
        runtime.Root().GetComponentInChildren<Larkspur::UI::InstallScreen::InstallScreenController>(
            true);

    Install result;
    const auto frame = std::chrono::microseconds(16667);
    const auto began = std::chrono::steady_clock::now();
    install->OnInstallManuallyButtonClick();
    auto next = began;
    const auto limit = began + std::chrono::seconds(60);
    do {
        const auto start = std::chrono::steady_clock::now();
        runtime.RunFrame();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        result.longestFrameMs = std::max(result.longestFrameMs, took.count());
        ++result.frames;
        next += frame;
        std::this_thread::sleep_until(next);
    } while (popup->ActiveInHierarchy() && std::chrono::steady_clock::now() < limit);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    backends.WaitUntilIdle();
    for (const auto& entry : fs::directory_iterator(work / "data" / "downloads")) {
        result.savedMB += static_cast<double>(entry.file_size()) / (1 << 20);
    }
    return result;
}

void BM_ManualInstallOf100MB(benchmark::State& state) {
    const fs::path work =
        fs::temp_directory_path() / ("larkspur-stall-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    // A copy of the packaged assets, whose add-on is grown to 100 MB.
    const fs::path assets = work / "assets";
    fs::copy(AppBackends::DefaultAssetsFolder(), assets, fs::copy_options::recursive);
    std::vector<double> longest;
    Install last;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(work / "data");
        state.ResumeTiming();
        last = RunManualInstall(work, assets);
        longest.push_back(last.longestFrameMs);
    }
    std::sort(longest.begin(), longest.end());
    state.counters["longest_frame_ms"] = longest[longest.size() / 2];
    state.counters["frames"] = last.frames;
    state.counters["install_s"] = last.seconds;
    state.counters["saved_MB"] = last.savedMB;
    fs::remove_all(work);
}
BENCHMARK(BM_ManualInstallOf100MB)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
