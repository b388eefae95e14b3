#include "platform/desktop/desktop_app.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/audio/recording_audio_device.h"
#include "engine/localization/localization.h"
#include "engine/services/app_environment.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/focus_navigator.h"
#include "platform/desktop/app_overlays.h"
#include "platform/desktop/app_window.h"
#include "platform/desktop/default_application.h"
#include "platform/desktop/desktop_file_manager.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/frame_capture.h"
#include "platform/desktop/gio_file_opener.h"
#include "platform/desktop/overlay_fit_check.h"
#include "platform/desktop/process_launcher.h"
#include "platform/desktop/sdl_audio_device.h"
#include "platform/desktop/sdl_clipboard.h"
#include "platform/desktop/sdl_library.h"
#include "platform/desktop/sdl_text_input_method.h"
#include "platform/desktop/window_overlays.h"
#include "platform/desktop/xdg_url_opener.h"
#include "platform/desktop/xdg_user_dirs.h"
#include "platform/host/start_error.h"
#include "platform/sim/sim_ad_network.h"

namespace Larkspur::Platform::Desktop {
namespace {

constexpr Uint64 FramesPerSecond = 60;

// The shared backends as the mode wants them; see the class comment.
AppBackendSettings SettingsFor(const AppOptions& options, DesktopApp::Mode mode,
                               std::optional<FileIo> fileIo) {
    AppBackendSettings settings = AppBackendSettings::From(options);
    if (fileIo) {
        settings.fileIo = std::move(*fileIo);
    }
    settings.screen = Engine::Screen(450, 800);
    if (mode == DesktopApp::Mode::Window && !options.dataDir) {
        settings.dataFolder = DesktopApp::UserDataFolder();
        // The user's own app keeps the online catalogue where the desktop keeps caches.
        if (auto cache = Engine::DefaultCachePath("larkspur"); !cache.empty()) {
            settings.cacheFolder = std::move(cache);
        }
    }
    // The window saves where a user looks for downloads, with or without a script; only
    // headless runs keep them in the data folder.
    if (!options.downloadsDir) {
        std::string problem;
        if (auto downloads = UserDownloadFolder(problem); !downloads.empty()) {
            settings.downloadsFolder = std::move(downloads);
        } else if (mode == DesktopApp::Mode::Window) {
            // The messages tell the user the add-on is in their Downloads folder; a save
            // anywhere else (the data folder) would make that untrue.
            throw StartError("start_no_download_folder",
                             "the app cannot start: there is no download folder to save add-ons "
                             "in, because HOME is not set to an absolute folder. Set it, or give "
                             "a folder with --downloads-dir.");
        }
        if (!problem.empty()) {
            settings.startWarnings.push_back(problem);
        }
    }
    // The window asks the desktop whether the game is there unless told; a script only when
    // asked to (`--game-installed auto`), so that it runs like the same script headless.
    if (mode == DesktopApp::Mode::Window ? !options.gameInstalled : options.detectGame) {
        settings.gameDetector = GameRegisteredForAddons;
    }
    if (mode == DesktopApp::Mode::Window) {
        if (!options.locale) {
            settings.systemLocale = DesktopApp::EnvironmentLanguage();
        }
        // In the window a user watches a rewarded ad to its end; a script grants it with a
        // command.
        settings.ads.timedRewards = true;
        // A save of a large add-on takes a while: the saving popup must keep moving, and the
        // report comes in whichever frame follows it. A script keeps the wait, so that it
        // reads the report in the same frame as headless.
        settings.framesWaitForWorkers = false;
    }
    return settings;
}

double RealtimeMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

std::filesystem::path DesktopApp::UserDataFolder() {
    auto folder = Engine::DefaultPersistentDataPath("larkspur");
    // A shared folder such as /tmp/larkspur would hand the user's settings and add-ons to
    // anyone on the machine (and let them plant files there first): no guess, a clear stop.
    if (folder.empty()) {
        throw StartError("start_no_data_folder",
                         "the app cannot start: there is no folder for the user's data, because "
                         "neither XDG_DATA_HOME nor HOME is set to an absolute folder. Set one of "
                         "them, or give a folder with --data-dir.");
    }
    return folder;
}

std::string DesktopApp::EnvironmentLanguage() {
    return Engine::SystemLanguageFromEnvironment();
}

DesktopApp::DesktopApp(const AppOptions& options, Mode appMode,
                       DesktopWindowSettings windowSettings, std::optional<FileIo> fileIo)
    : mode(appMode), sdl(std::make_unique<SdlLibrary>(SDL_INIT_VIDEO)) {
    if (mode == Mode::Window) {
        clock = std::make_unique<Engine::RealClock>();
    } else {
        auto virtualOne = std::make_unique<Engine::VirtualClock>();
        virtualClock = virtualOne.get();
        clock = std::move(virtualOne);
    }
    backends = std::make_unique<AppBackends>(*clock, SettingsFor(options, mode, std::move(fileIo)));
    Engine::Runtime& runtime = backends->GetRuntime();
    Engine::Log& log = runtime.GetLog();

    if (mode == Mode::Window) {
        launcher = std::make_unique<ProcessLauncher>(log);
        fileOpener = std::make_unique<GioFileOpener>(log);
        urlOpener = std::make_unique<XdgUrlOpener>(log, *launcher);
        fileManager = std::make_unique<DesktopFileManager>(log);
        auto sound = std::make_unique<SdlAudioDevice>(log);
        sdlAudio = sound.get();  // opened once the first frame is up (see the render hook)
        audio = std::move(sound);
    } else {
        // A script that asks the desktop for the game hands the installed file to it too.
        if (options.detectGame) {
            desktopFileOpener = std::make_unique<GioFileOpener>(log);
        }
        auto files = std::make_unique<RecordingFileOpener>(desktopFileOpener.get());
        auto urls = std::make_unique<RecordingUrlOpener>();
        recordingFiles = files.get();
        recordingUrls = urls.get();
        fileOpener = std::move(files);
        urlOpener = std::move(urls);
        fileManager = std::make_unique<RecordingFileManager>();
        audio = std::make_unique<Engine::RecordingAudioDevice>(runtime.GetTime());
    }

    fonts = std::make_unique<FontSet>(&log);
    measurer = std::make_unique<FontTextMeasurer>(*fonts);
    // The desktop's clipboard, and its input method while a text field has the focus.
    runtime.Services().BindOwned<Engine::Clipboard>(std::make_unique<SdlClipboard>());
    runtime.Services().BindOwned<Engine::TextInputMethod>(
        std::make_unique<SdlTextInputMethod>([this](const Engine::Rect& area) {
            return window != nullptr ? window->ToWindow(area) : area;
        }));
    backends->BindHost(HostBackends{*audio, *fileOpener, *urlOpener, *fileManager, measurer.get()});

    // What the simulated services show speaks the app's current language.
    overlays = MakeAppOverlays(*backends);
    overlayCheck = std::make_unique<OverlayFitCheck>(*overlays, backends->GetScreen(), *measurer);
    AppWindow::Settings settings;
    settings.hidden = windowSettings.hidden;
    settings.software = windowSettings.software;
    settings.scale = options.scale;
    window = std::make_unique<AppWindow>(settings, backends->GetScreen(), runtime.GetInput(),
                                         runtime.Services().Resolve<Engine::FocusNavigator>(),
                                         *overlays, *fonts, *measurer, backends->AssetsPath(), log);
    capture = std::make_unique<SoftwareFrameCapture>(runtime.Root(), backends->GetScreen(), *fonts,
                                                     *measurer, backends->AssetsPath(), &log,
                                                     overlays.get(), backends->Files());
    if (mode == Mode::Script) {
        runtime.AddHook(Engine::FrameHook::BeforeDispatch, [this] { PumpEvents(); });
    }
    // The window draws in the render phase what changed; a script has it look every frame.
    runtime.AddHook(Engine::FrameHook::Render, [this] {
        if (window->Minimized()) {
            return;
        }
        if (window->Present(backends->GetRuntime().Root(), mode == Mode::Script) &&
            firstPresentMs == 0) {
            firstPresentMs = RealtimeMs();
            if (const char* report = std::getenv("LARKSPUR_FIRST_FRAME")) {
                std::cerr << "larkspur: first frame presented at "
                          << static_cast<long long>(firstPresentMs) << " ms\n";
                if (std::string_view(report) == "exit") {
                    std::_Exit(0);
                }
            }
            OpenSound();
        }
    });
}

void DesktopApp::OpenSound() {
    // The log is not echoed in the window, and a user starting the app from a terminal
    // should learn why it is silent: this one line, and no sound library's own.
    if (sdlAudio != nullptr && !sdlAudio->Open()) {
        std::cerr << "larkspur: " << sdlAudio->MutedReason() << "\n";
    }
}

DesktopApp::~DesktopApp() {
    // Nothing may be half-saved or about to post into the dispatcher when the scene goes.
    backends->WaitUntilIdle();
}

void DesktopApp::LoadScene(const AppBackends::AppRegistration& registerApp) {
    backends->LoadScene(registerApp);
}

int DesktopApp::PumpEvents() {
    int handled = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        window->HandleEvent(event);
        ++handled;
    }
    return handled;
}

std::optional<Engine::Ticks> DesktopApp::NextDueIn() {
    Engine::Runtime& runtime = backends->GetRuntime();
    if (backends->Tweens().ActiveCount() != 0 || overlays->Blocking()) {
        return 0;  // something animates: a tween, an ad's countdown, the review dialog
    }
    std::optional<Engine::Ticks> due = runtime.NextDueIn();
    if (const std::optional<Engine::Ticks> ad = backends->Ads().NextDue()) {
        const Engine::Ticks adIn = std::max<Engine::Ticks>(0, *ad - clock->RealSinceStart());
        due = due ? std::min(*due, adIn) : adIn;
    }
    return due;
}

int DesktopApp::Run() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / FramesPerSecond;
    Engine::Runtime& runtime = backends->GetRuntime();
    // Another thread's work for the app (a plug-in report) ends a sleep in the event wait.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    runtime.Dispatcher().SetWakeUp([wakeEvent] {
        SDL_Event wake{};
        wake.type = wakeEvent;
        SDL_PushEvent(&wake);
    });
    Uint64 next = SDL_GetPerformanceCounter();
    while (!window->QuitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            // Between frames at the display rate, the event wait until the next one is due.
            const auto waitMs = static_cast<int>((next - now) * 1000 / frequency);
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, std::max(waitMs, 1)) != 0) {
                window->HandleEvent(event);
                PumpEvents();
            }
            continue;
        }
        const bool input = PumpEvents() != 0;
        if (window->QuitRequested()) {
            break;
        }
        const std::uint64_t looks = runtime.Revisions().Looks();
        runtime.RunFrame();
        next += period;
        if (next + period < SDL_GetPerformanceCounter()) {
            next = SDL_GetPerformanceCounter() + period;  // fell behind: no burst of frames
        }
        // While something moves (or the user acts) frames follow at the display rate. Once a
        // frame changed nothing, the loop sleeps until the user does something or the next
        // routine, tween, timer or ad event is due: an idle app costs no frames at all.
        if (input || runtime.Revisions().Looks() != looks) {
            continue;
        }
        const std::optional<Engine::Ticks> dueIn = NextDueIn();
        if (dueIn &&
            *dueIn * static_cast<Engine::Ticks>(FramesPerSecond) <= Engine::TicksPerSecond) {
            continue;  // due within a frame's time
        }
        SDL_Event event;
        const bool woken =
            dueIn ? SDL_WaitEventTimeout(&event, static_cast<int>(std::min<Engine::Ticks>(
                                                     *dueIn * 1000 / Engine::TicksPerSecond,
                                                     std::numeric_limits<int>::max()))) != 0
                  : SDL_WaitEvent(&event) != 0;
        if (woken) {
            window->HandleEvent(event);
        }
        next = SDL_GetPerformanceCounter();
    }
    runtime.Dispatcher().SetWakeUp(nullptr);
    return 0;
}

Console::ConsoleWorld DesktopApp::World() {
    Console::ConsoleWorld world = backends->World();
    world.clock = virtualClock;
    world.fileOpener = recordingFiles;
    world.urlOpener = recordingUrls;
    world.capture = capture.get();
    world.overlayTexts = overlayCheck.get();
    return world;
}

}  // namespace Larkspur::Platform::Desktop
