#include "platform/desktop/desktop_app.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "engine/assets/asset_store.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/localization/localization.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_services.h"
#include "platform/desktop/app_window.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/frame_capture.h"
#include "platform/desktop/process_launcher.h"
#include "platform/desktop/sdl_audio_device.h"
#include "platform/desktop/sdl_library.h"
#include "platform/desktop/window_overlays.h"
#include "platform/desktop/xdg_file_opener.h"
#include "platform/desktop/xdg_url_opener.h"
#include "platform/net/curl_http_client.h"
#include "platform/sim/game_plugin/desktop_game_plugin.h"
#include "platform/sim/java/sim_player_class.h"
#include "platform/sim/sim_ad_frame_hook.h"
#include "platform/sim/sim_ad_network.h"
#include "platform/sim/sim_review_service.h"

namespace Larkspur::Platform::Desktop {
namespace {

constexpr std::string_view SceneFile = "scene.json";
constexpr std::string_view TranslationsFile = "localization/translations.csv";
constexpr Uint64 FramesPerSecond = 60;

SimAdSettings AdSettingsFor(const HeadlessOptions& options, DesktopApp::Mode mode) {
    SimAdSettings settings;  // the headless defaults
    // In the window a user watches a rewarded ad to its end; a script grants it with a command.
    settings.timedRewards = mode == DesktopApp::Mode::Window;
    if (options.adsInit) {
        settings.initEnabled = *options.adsInit;
    }
    for (std::size_t i = 0; i < options.adsFill.size(); ++i) {
        if (options.adsFill[i]) {
            settings.fill[i] = *options.adsFill[i];
        }
    }
    return settings;
}

std::optional<std::filesystem::path> DataFolderFor(const HeadlessOptions& options,
                                                   DesktopApp::Mode mode) {
    if (options.dataDir) {
        return std::filesystem::path(*options.dataDir);
    }
    if (mode == DesktopApp::Mode::Window) {
        return DesktopApp::UserDataFolder();
    }
    return std::nullopt;  // a script: a fresh temporary folder
}

double RealtimeMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

std::filesystem::path DesktopApp::UserDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "larkspur";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local/share/larkspur";
    }
    return std::filesystem::temp_directory_path() / "larkspur";
}

std::string DesktopApp::EnvironmentLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        std::string code(value);
        code = code.substr(0, code.find_first_of(".@"));
        if (code == "C" || code == "POSIX") {
            return {};
        }
        return code;
    }
    return {};
}

DesktopApp::DesktopApp(const HeadlessOptions& options, Mode appMode,
                       DesktopWindowSettings windowSettings)
    : mode(appMode),
      sdl(std::make_unique<SdlLibrary>(appMode == Mode::Window ? SDL_INIT_VIDEO | SDL_INIT_AUDIO
                                                               : SDL_INIT_VIDEO)),
      data(std::make_unique<DataFolder>(DataFolderFor(options, appMode))),
      assetsFolder(std::filesystem::absolute(options.assetsDir
                                                 ? std::filesystem::path(*options.assetsDir)
                                                 : HeadlessApp::DefaultAssetsFolder())
                       .lexically_normal()),
      downloadsFolder(options.downloadsDir
                          ? std::filesystem::absolute(*options.downloadsDir).lexically_normal()
                          : data->Path() / "downloads"),
      systemLocale(options.locale ? *options.locale
                                  : (appMode == Mode::Window ? EnvironmentLanguage() : "")) {
    if (mode == Mode::Window) {
        clock = std::make_unique<Engine::RealClock>();
    } else {
        auto virtualOne = std::make_unique<Engine::VirtualClock>();
        virtualClock = virtualOne.get();
        clock = std::move(virtualOne);
    }
    runtime = std::make_unique<Engine::Runtime>(*clock, options.seed);
    Engine::Log& log = runtime->GetLog();
    log.SetEchoToStderr(options.echoLog);
    Engine::Container& services = runtime->Services();

    ads = std::make_unique<SimAdNetwork>(runtime->Dispatcher(), AdSettingsFor(options, mode), &log);
    AttachToFrames(*runtime, *ads);

    bridge.Register<Sim::SimPlayerClass>();
    plugin = &bridge.Register<Sim::DesktopGamePlugin>(
        Sim::DesktopGamePluginSettings{downloadsFolder, options.gameInstalled.value_or(true), {}},
        runtime->Dispatcher(), log);
    runtime->AddHook(Engine::FrameHook::BeforeDispatch, [this] { plugin->WaitUntilIdle(); });

    review = std::make_unique<SimReviewService>(runtime->Dispatcher());
    http = std::make_unique<CurlHttpClient>();
    preferences = std::make_unique<Engine::Preferences>(data->Path() / PreferencesFileName, log);

    environment.appIdentifier = std::string(DesktopAppIdentifier);
    environment.persistentDataPath = data->Path();
    environment.assetsPath = assetsFolder;

    if (mode == Mode::Window) {
        launcher = std::make_unique<ProcessLauncher>(log);
        fileOpener = std::make_unique<XdgFileOpener>(log, *launcher);
        urlOpener = std::make_unique<XdgUrlOpener>(log, *launcher);
        audio = std::make_unique<SdlAudioDevice>(log);
    } else {
        auto files = std::make_unique<RecordingFileOpener>();
        auto urls = std::make_unique<RecordingUrlOpener>();
        recordingFiles = files.get();
        recordingUrls = urls.get();
        fileOpener = std::move(files);
        urlOpener = std::move(urls);
        audio = std::make_unique<Engine::RecordingAudioDevice>(runtime->GetTime());
    }

    services.BindInstance<Engine::Clock>(*clock);
    services.BindInstance<Engine::AdSdk>(*ads);
    services.BindInstance<Engine::JavaBridge>(bridge);
    services.BindInstance<Engine::ReviewService>(*review);
    services.BindInstance<Engine::HttpClient>(*http);
    services.BindInstance<Engine::Preferences>(*preferences);
    services.BindInstance<Engine::FileOpener>(*fileOpener);
    services.BindInstance<Engine::UrlOpener>(*urlOpener);
    services.BindInstance<Engine::Screen>(screen);
    services.BindInstance<Engine::AppEnvironment>(environment);
    services.BindInstance<Engine::AudioDevice>(*audio);
    tweens = std::make_unique<Engine::TweenManager>(*runtime);
    services.BindInstance<Engine::TweenManager>(*tweens);

    fonts = std::make_unique<FontSet>();
    measurer = std::make_unique<FontTextMeasurer>(*fonts);
    services.BindInstance<Engine::TextMeasurer>(*measurer);
    (void)Engine::InstallUiServices(*runtime);

    overlays = std::make_unique<WindowOverlays>(ads.get(), review.get());
    AppWindow::Settings settings;
    settings.hidden = windowSettings.hidden;
    settings.software = windowSettings.software;
    window = std::make_unique<AppWindow>(settings, screen, runtime->GetInput(), *overlays, *fonts,
                                         *measurer, assetsFolder, log);
    capture = std::make_unique<SoftwareFrameCapture>(runtime->Root(), screen, *fonts, *measurer,
                                                     assetsFolder, &log, overlays.get());
    if (mode == Mode::Script) {
        runtime->AddHook(Engine::FrameHook::BeforeDispatch, [this] { PumpEvents(); });
    }
    // The window draws in the render phase: every frame in a script, else when it changed.
    runtime->AddHook(Engine::FrameHook::Render, [this] {
        if (window->Minimized()) {
            return;
        }
        if (window->Present(runtime->Root(), mode == Mode::Script) && firstPresentMs == 0) {
            firstPresentMs = RealtimeMs();
            if (const char* report = std::getenv("LARKSPUR_FIRST_FRAME")) {
                std::cerr << "larkspur: first frame presented at "
                          << static_cast<long long>(firstPresentMs) << " ms\n";
                if (std::string_view(report) == "exit") {
                    std::_Exit(0);
                }
            }
        }
    });
}

DesktopApp::~DesktopApp() {
    // Nothing may be half-saved or about to post into the dispatcher when the scene goes.
    plugin->WaitUntilIdle();
}

void DesktopApp::LoadScene(const HeadlessApp::AppRegistration& registerApp) {
    registry = std::make_unique<Engine::ComponentRegistry>();
    assets = std::make_unique<Engine::AssetStore>(assetsFolder);
    Engine::RegisterEngineComponents(*registry);
    if (registerApp) {
        registerApp(*registry, *assets);
    }
    localization = std::make_unique<Engine::Localization>(runtime->GetLog());
    localization->AddTable(
        std::string(Engine::Localization::DefaultTable),
        Engine::StringTable::FromCsv(TranslationsFile, assets->ReadText(TranslationsFile)));
    localization->SetSystemLanguage(systemLocale);
    runtime->Services().BindInstance<Engine::Localization>(*localization);
    Engine::SceneLoader loader(*runtime, *registry, *assets);
    loader.Load(SceneFile);
}

void DesktopApp::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        window->HandleEvent(event);
    }
}

int DesktopApp::Run() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / FramesPerSecond;
    Uint64 next = SDL_GetPerformanceCounter();
    while (!window->QuitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            // Sleep in the event wait until the next frame is due or the user does something.
            const auto waitMs = static_cast<int>((next - now) * 1000 / frequency);
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, std::max(waitMs, 1)) != 0) {
                window->HandleEvent(event);
                PumpEvents();
            }
            continue;
        }
        PumpEvents();
        if (window->QuitRequested()) {
            break;
        }
        runtime->RunFrame();
        next += period;
        if (next + period < SDL_GetPerformanceCounter()) {
            next = SDL_GetPerformanceCounter() + period;  // fell behind: no burst of frames
        }
    }
    return 0;
}

Console::ConsoleWorld DesktopApp::World() {
    Console::ConsoleWorld world;
    world.runtime = runtime.get();
    world.clock = virtualClock;
    world.dataFolder = data->Path();
    world.preferencesFile = preferences->File();
    world.controls = &controls;
    world.ads = ads.get();
    world.plugin = plugin;
    world.review = review.get();
    world.fileOpener = recordingFiles;
    world.urlOpener = recordingUrls;
    world.capture = capture.get();
    return world;
}

}  // namespace Larkspur::Platform::Desktop
