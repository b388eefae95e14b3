#include "platform/headless/headless_app.h"

#include <system_error>

#include "engine/assets/asset_store.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/localization/localization.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_services.h"
#include "platform/net/curl_http_client.h"
#include "platform/sim/game_plugin/desktop_game_plugin.h"
#include "platform/sim/java/sim_player_class.h"
#include "platform/sim/sim_ad_frame_hook.h"
#include "platform/sim/sim_ad_network.h"
#include "platform/sim/sim_review_service.h"

namespace Larkspur::Platform {
namespace {

constexpr std::string_view SceneFile = "scene.json";
constexpr std::string_view TranslationsFile = "localization/translations.csv";

std::optional<std::filesystem::path> OptionalPath(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    return std::filesystem::path(*text);
}

SimAdSettings AdSettingsFor(const HeadlessOptions& options) {
    SimAdSettings settings;  // the headless defaults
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

}  // namespace

std::filesystem::path HeadlessApp::DefaultAssetsFolder() {
    // The program sits at the top of the build tree, beside the assets the build lays out.
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path() / "assets";
    }
    const auto found = Engine::FindPackagedAssets(executable);
    return found.empty() ? executable.parent_path() / "assets" : found;
}

HeadlessApp::HeadlessApp(const HeadlessOptions& options)
    : data(OptionalPath(options.dataDir)),
      assetsFolder(std::filesystem::absolute(options.assetsDir
                                                 ? std::filesystem::path(*options.assetsDir)
                                                 : DefaultAssetsFolder())
                       .lexically_normal()),
      downloadsFolder(options.downloadsDir
                          ? std::filesystem::absolute(*options.downloadsDir).lexically_normal()
                          : data.Path() / "downloads"),
      systemLocale(options.locale.value_or("")),
      runtime(std::make_unique<Engine::Runtime>(clock, options.seed)) {
    Engine::Log& log = runtime->GetLog();
    log.SetEchoToStderr(options.echoLog);
    pageRecord = std::make_unique<Console::PageRecordProbe>(*runtime);
    Engine::Container& services = runtime->Services();

    ads = std::make_unique<SimAdNetwork>(runtime->Dispatcher(), AdSettingsFor(options), &log);
    AttachToFrames(*runtime, *ads);

    bridge.Register<Sim::SimPlayerClass>();
    plugin = &bridge.Register<Sim::DesktopGamePlugin>(
        Sim::DesktopGamePluginSettings{downloadsFolder, options.gameInstalled.value_or(true), {}},
        runtime->Dispatcher(), log);
    // Every frame waits for what the plug-in's worker was handed before it, so reports
    // arrive in a predictable frame.
    runtime->AddHook(Engine::FrameHook::BeforeDispatch, [this] { plugin->WaitUntilIdle(); });

    review = std::make_unique<SimReviewService>(runtime->Dispatcher());
    http = std::make_unique<CurlHttpClient>();
    preferences = std::make_unique<Engine::Preferences>(data.Path() / PreferencesFileName, log);

    environment.appIdentifier = std::string(DesktopAppIdentifier);
    environment.persistentDataPath = data.Path();
    environment.assetsPath = assetsFolder;

    services.BindInstance<Engine::Clock>(clock);
    services.BindInstance<Engine::AdSdk>(*ads);
    services.BindInstance<Engine::JavaBridge>(bridge);
    services.BindInstance<Engine::ReviewService>(*review);
    services.BindInstance<Engine::HttpClient>(*http);
    services.BindInstance<Engine::Preferences>(*preferences);
    services.BindInstance<Engine::FileOpener>(fileOpener);
    services.BindInstance<Engine::UrlOpener>(urlOpener);
    services.BindInstance<Engine::Screen>(screen);
    services.BindInstance<Engine::AppEnvironment>(environment);

    audio = std::make_unique<Engine::RecordingAudioDevice>(runtime->GetTime());
    services.BindInstance<Engine::AudioDevice>(*audio);
    tweens = std::make_unique<Engine::TweenManager>(*runtime);
    services.BindInstance<Engine::TweenManager>(*tweens);
    // After the screen: the UI keeps the one bound here.
    (void)Engine::InstallUiServices(*runtime);
}

HeadlessApp::~HeadlessApp() {
    // Nothing may be half-saved or about to post into the dispatcher when the scene goes.
    plugin->WaitUntilIdle();
}

void HeadlessApp::LoadScene(const AppRegistration& registerApp) {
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
    // Headless, the system language is only what --locale says, so a run never depends on
    // the environment it happens to run in.
    localization->SetSystemLanguage(systemLocale);
    runtime->Services().BindInstance<Engine::Localization>(*localization);
    Engine::SceneLoader loader(*runtime, *registry, *assets);
    loader.Load(SceneFile);
}

Console::ConsoleWorld HeadlessApp::World() {
    Console::ConsoleWorld world;
    world.runtime = runtime.get();
    world.clock = &clock;
    world.dataFolder = data.Path();
    world.preferencesFile = preferences->File();
    world.controls = &controls;
    world.appState = pageRecord.get();
    world.ads = ads.get();
    world.plugin = plugin;
    world.review = review.get();
    world.fileOpener = &fileOpener;
    world.urlOpener = &urlOpener;
    return world;
}

}  // namespace Larkspur::Platform
