#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/console/recording_openers.h"
#include "platform/host/app_backends.h"
#include "platform/host/app_options.h"

namespace Engine {
class AudioDevice;
class Clock;
class FileManager;
class FileOpener;
class UrlOpener;
class VirtualClock;
}  // namespace Engine

namespace Larkspur::Platform {
class ProcessLauncher;
}  // namespace Larkspur::Platform

namespace Larkspur::Platform::Desktop {

class AppWindow;
class FontSet;
class FontTextMeasurer;
class SdlAudioDevice;
class SdlLibrary;
class SoftwareFrameCapture;
class OverlayFitCheck;
class WindowOverlays;

struct DesktopWindowSettings {
    bool hidden = false;   // tests: the window is never mapped
    bool software = true;  // false: SDL's accelerated renderer (see AppWindow)
};

// The window backend set around one runtime: the shared set (AppBackends) with the window's
// parts: the font TextMeasurer, the SDL window with its renderer and
// overlays, and a software-rendered screenshot capture. The two modes differ where a user
// and a test need different things:
// - Window (`larkspur`): the real clock, SDL audio, the game detected by the desktop's
//   applications for its add-on files (unless --game-installed), the GIO file opener, the
//   xdg-open URL opener, the desktop's file manager, the user's data folder
//   ($XDG_DATA_HOME/larkspur unless --data-dir), the system language from the environment
//   (unless --locale), and ads that behave as a user meets them: a rewarded ad grants its
//   reward by itself when its countdown has run out.
// - Script (`larkspur --script FILE`): the console's world on the virtual clock, rendering and
//   presenting every frame; the recording audio device, openers and file manager, a fresh data
//   folder (unless --data-dir) and the headless ad defaults, so a window script runs like the same
//   script headless; with `--game-installed auto` the game is detected as in the window and
//   the recorded file is opened for real. The window's events are taken in before every
//   frame, so clicks on the window reach the app through the same path as in the window mode.
// Both save add-ons into the user's XDG download folder unless --downloads-dir.
// Main thread; the scene is loaded, injected, awoken and enabled by LoadScene.
class DesktopApp {
public:
    enum class Mode { Window, Script };

    // `fileIo`, for tests: the system calls every file goes through (AppBackendSettings).
    DesktopApp(const AppOptions& options, Mode mode, DesktopWindowSettings window = {},
               std::optional<FileIo> fileIo = std::nullopt);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // As HeadlessApp::LoadScene. Throws naming the file and the place when the scene or the
    // translations cannot be used.
    void LoadScene(const AppBackends::AppRegistration& registerApp);

    // Window mode: runs frames until the window is closed, at most 60 a second while anything
    // moves, drawing only what changed; once a frame changed nothing it sleeps in the event
    // wait until the user acts or the next routine, tween or ad event is due. Returns the
    // exit code (0).
    int Run();

    // Takes the window's pending events (what a user did) into the app's input now; returns
    // how many there were.
    int PumpEvents();

    [[nodiscard]] Console::ConsoleWorld World();
    [[nodiscard]] Engine::Runtime& GetRuntime() { return backends->GetRuntime(); }
    [[nodiscard]] AppWindow& Window() { return *window; }
    [[nodiscard]] Engine::Screen& GetScreen() { return backends->GetScreen(); }
    [[nodiscard]] SoftwareFrameCapture& Capture() { return *capture; }
    [[nodiscard]] WindowOverlays& Overlays() { return *overlays; }
    [[nodiscard]] SimAdNetwork& Ads() { return backends->Ads(); }
    [[nodiscard]] SimReviewService& Review() { return backends->Review(); }
    [[nodiscard]] const std::filesystem::path& DataPath() const { return backends->DataPath(); }
    // Process-relative milliseconds at which the first frame was presented (0 before).
    [[nodiscard]] double FirstPresentMs() const { return firstPresentMs; }

    // The user's data folder: $XDG_DATA_HOME/larkspur, or ~/.local/share/larkspur. Throws
    // StartError when neither variable gives an absolute folder.
    [[nodiscard]] static std::filesystem::path UserDataFolder();
    // The language of LC_ALL, LC_MESSAGES or LANG ("ru_RU.UTF-8" gives "ru_RU"); empty for
    // C/POSIX or none.
    [[nodiscard]] static std::string EnvironmentLanguage();

private:
    // Real ticks until the app has work for a frame (see Engine::Runtime::NextDueIn), counting
    // tweens, overlays and the ad network too; none while nothing is scheduled.
    [[nodiscard]] std::optional<Engine::Ticks> NextDueIn();
    // Window mode: opens the sound output, once the first frame is up, so that the window
    // shows without waiting for an audio server; clicks before it are silent.
    void OpenSound();

    Mode mode;
    std::unique_ptr<SdlLibrary> sdl;
    // Before the backends: the runtime runs on it.
    std::unique_ptr<Engine::Clock> clock;
    Engine::VirtualClock* virtualClock = nullptr;
    std::unique_ptr<AppBackends> backends;
    // After the backends, so they go before the scene does; the launcher outlives the
    // openers that start programs with it.
    std::unique_ptr<ProcessLauncher> launcher;
    std::unique_ptr<Engine::FileOpener> desktopFileOpener;  // before the opener that uses it
    std::unique_ptr<Engine::FileOpener> fileOpener;
    std::unique_ptr<Engine::UrlOpener> urlOpener;
    std::unique_ptr<Engine::FileManager> fileManager;
    RecordingFileOpener* recordingFiles = nullptr;
    RecordingUrlOpener* recordingUrls = nullptr;
    std::unique_ptr<Engine::AudioDevice> audio;
    SdlAudioDevice* sdlAudio = nullptr;  // the window mode's `audio`; null in a script
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<FontTextMeasurer> measurer;
    std::unique_ptr<WindowOverlays> overlays;
    std::unique_ptr<OverlayFitCheck> overlayCheck;  // `expect fits` over the app
    std::unique_ptr<AppWindow> window;
    std::unique_ptr<SoftwareFrameCapture> capture;
    double firstPresentMs = 0;
};

}  // namespace Larkspur::Platform::Desktop
