#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/time/clock.h"
#include "platform/headless/app_backends.h"
#include "platform/headless/recording_openers.h"

namespace Engine {
class RecordingAudioDevice;
}  // namespace Engine

namespace Larkspur::Platform {

// The headless backend set around one runtime: the shared set (AppBackends, with the headless
// ad defaults and a fresh data folder unless told otherwise) on the virtual clock (its wall
// clock moves with game time), with a recording audio device that plays nothing, recording
// file and URL openers and the UI's monospace text measurer.
//
// Main thread. The scene is loaded, injected, awoken and enabled by LoadScene; no frame has
// run when it returns.
class HeadlessApp {
public:
    using AppRegistration = AppBackends::AppRegistration;

    explicit HeadlessApp(const HeadlessOptions& options);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // As AppBackends::LoadScene: throws naming the file and the place when the scene or the
    // translations cannot be used; nothing has started then.
    void LoadScene(const AppRegistration& registerApp) { backends.LoadScene(registerApp); }

    [[nodiscard]] Engine::Runtime& GetRuntime() { return backends.GetRuntime(); }
    [[nodiscard]] const Engine::Screen& GetScreen() const { return backends.GetScreen(); }
    [[nodiscard]] Console::ConsoleWorld World();
    [[nodiscard]] const std::filesystem::path& DataPath() const { return backends.DataPath(); }
    [[nodiscard]] const std::filesystem::path& AssetsPath() const { return backends.AssetsPath(); }
    // The simulated system language (--locale), empty when not given.
    [[nodiscard]] const std::string& SystemLocale() const { return backends.SystemLocale(); }

    // The build tree's assets folder, where a build puts the packaged assets.
    [[nodiscard]] static std::filesystem::path DefaultAssetsFolder() {
        return AppBackends::DefaultAssetsFolder();
    }

private:
    // Before the backends: the runtime runs on it.
    Engine::VirtualClock clock;
    AppBackends backends;
    // After the backends, so they go before the scene does.
    std::unique_ptr<Engine::RecordingAudioDevice> audio;
    RecordingFileOpener fileOpener;
    RecordingUrlOpener urlOpener;
};

}  // namespace Larkspur::Platform
