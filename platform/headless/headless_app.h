#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/time/clock.h"
#include "platform/console/recording_openers.h"
#include "platform/host/app_backends.h"
#include "platform/host/headless_drawing.h"

namespace Engine {
class RecordingAudioDevice;
}  // namespace Engine

namespace Larkspur::Platform {

// The headless backend set around one runtime: the shared set (AppBackends, with the headless
// ad defaults and a fresh data folder unless told otherwise) on the virtual clock (its wall
// clock moves with game time), with a recording audio device that plays nothing, recording
// file and URL openers, and the drawing's text measurer (the UI's monospace one without a
// drawing).
//
// Main thread. The scene is loaded, injected, awoken and enabled by LoadScene; no frame has
// run when it returns.
class HeadlessApp {
public:
    using AppRegistration = AppBackends::AppRegistration;
    // Makes the drawing for the backends, whose runtime, screen and assets it draws.
    using DrawingFactory = std::function<std::unique_ptr<HeadlessDrawing>(AppBackends&)>;

    explicit HeadlessApp(const AppOptions& options, const DrawingFactory& makeDrawing = {});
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
    // Before the backends: the runtime runs on it, and the scene's texts measure with the
    // drawing until the scene has gone (it is made once the backends are there).
    Engine::VirtualClock clock;
    std::unique_ptr<HeadlessDrawing> drawing;
    AppBackends backends;
    // After the backends, so they go before the scene does.
    std::unique_ptr<Engine::RecordingAudioDevice> audio;
    RecordingFileOpener fileOpener;
    RecordingUrlOpener urlOpener;
    RecordingFileManager fileManager;
};

}  // namespace Larkspur::Platform
