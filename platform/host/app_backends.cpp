/*
 * Builds the services a run needs around one runtime and hands them to the scene through the
 * runtime's container. Three steps follow in order: the constructor makes and binds what does not
 * depend on the host, BindHost adds the host's openers, audio and text measurer, and LoadScene
 * adds translations and assets and then loads the scene. Some of the work runs on other threads
 * and reports through the dispatcher, so the waiting methods let it finish before a teardown or a
 * console check.
 */
#include "platform/host/app_backends.h"

#include <system_error>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_device.h"
#include "engine/loading/scene_loader.h"
#include "engine/localization/localization.h"
#include "engine/localization/writing_direction.h"
#include "engine/prefs/preferences.h"
#include "engine/register_engine_components.h"
#include "engine/scene/component_registry.h"
#include "engine/services/file_manager.h"
#include "engine/services/file_opener.h"
#include "engine/services/url_opener.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/layout_direction.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/ui_services.h"
#include "platform/crypto/sodium_signatures.h"
#include "platform/host/catalogue_settings.h"
#include "platform/host/trimmed_heap.h"
#include "platform/net/curl_http_client.h"
#include "platform/sim/game_plugin/desktop_game_plugin.h"
#include "platform/sim/java/sim_player_class.h"
#include "platform/sim/sim_ad_frame_hook.h"
#include "platform/sim/sim_ad_network.h"
#include "platform/sim/sim_review_service.h"
#include "platform/text/icu_text_collation.h"
#include "platform/text/unicode_text_boundaries.h"
#include "platform/text/unicode_text_folding.h"

namespace Larkspur::Platform {
namespace {

// Both names are relative to the assets folder and are opened through the asset store.
constexpr std::string_view SceneFile = "scene.json";
constexpr std::string_view TranslationsFolder = "localization/translations";

std::optional<std::filesystem::path> OptionalPath(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    return std::filesystem::path(*text);
}

}  // namespace

// Turns command-line options into settings. An option that was not given leaves the setting's own
// default or gets one here, such as the game counting as installed.
AppBackendSettings AppBackendSettings::From(const AppOptions& options) {
    AppBackendSettings settings;
    settings.dataFolder = OptionalPath(options.dataDir);
    // Made absolute now, so a later change of the working directory cannot move it. Run from
    // /home/app, "../dl" becomes /home/dl; the ".." is resolved as text, without looking at links.
    if (options.downloadsDir) {
        settings.downloadsFolder =
            std::filesystem::absolute(*options.downloadsDir).lexically_normal();
    }
    settings.assetsFolder =
        std::filesystem::absolute(options.assetsDir ? std::filesystem::path(*options.assetsDir)
                                                    : AppBackends::DefaultAssetsFolder())
            .lexically_normal();
    // Headless, the system language is only what --locale says, so a run never depends on
    // the environment it happens to run in.
    settings.systemLocale = options.locale.value_or("");
    if (options.adsInit) {
        settings.ads.initEnabled = *options.adsInit;
    }
    // Both lists share one index, and an entry that was not given keeps the default fill at that
    // place.
    for (std::size_t i = 0; i < options.adsFill.size(); ++i) {
        if (options.adsFill[i]) {
            settings.ads.fill[i] = *options.adsFill[i];
        }
    }
    settings.gameInstalled = options.gameInstalled.value_or(true);
    settings.seed = options.seed;
    settings.echoLog = options.echoLog;
    settings.catalogueUrl = options.catalogueUrl;
    settings.catalogueKeyFile = OptionalPath(options.catalogueKey);
    settings.caFile = options.caFile;
    return settings;
}

std::filesystem::path AppBackends::DefaultAssetsFolder() {
    // The program sits at the top of the build tree, beside the assets the build lays out.
    std::error_code error;
    // The link names the running program itself, whatever the working directory is; only when it
    // cannot be read does that directory serve instead.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path() / "assets";
    }
    // An empty result means no packaged assets were found; the path beside the program is then
    // returned unchecked, and a missing folder shows up when it is used.
    const auto found = Engine::FindPackagedAssets(executable);
    return found.empty() ? executable.parent_path() / "assets" : found;
}

// The initialisers lean on one another: fileIo is wrapped by fileFaults, the default downloads
// folder lies under data, and the runtime takes the clock. Members are initialised in the order of
// their declaration, so each must be declared after those it uses.
AppBackends::AppBackends(Engine::Clock& hostClock, const AppBackendSettings& settings)
    : data(settings.dataFolder),
      fileIo(fileFaults.Wrap(settings.fileIo)),
      assetsFolder(settings.assetsFolder),
      downloadsFolder(settings.downloadsFolder.value_or(data.Path() / "downloads")),
      systemLocale(settings.systemLocale),
      clock(hostClock),
      runtime(std::make_unique<Engine::Runtime>(clock, settings.seed)),
      screen(settings.screen) {
    Engine::Log& log = runtime->GetLog();
    // Attached before the start warnings are logged, so that the capture is there for them as
    // well.
    logCapture = std::make_unique<Engine::LogCapture>(log);
    log.SetEchoToStderr(settings.echoLog);
    for (const std::string& warning : settings.startWarnings) {
        log.Warning(warning);
    }
    Engine::Container& services = runtime->Services();

    ads = std::make_unique<SimAdNetwork>(runtime->Dispatcher(), settings.ads, &log);
    AttachToFrames(*runtime, *ads);

    bridge.Register<Sim::SimPlayerClass>();
    // Keeps the address of the object the bridge returns, so the plug-in the scene reaches through
    // the bridge and the one waited for here are the same.
    plugin = &bridge.Register<Sim::DesktopGamePlugin>(
        Sim::DesktopGamePluginSettings{
            downloadsFolder, settings.gameInstalled, {}, fileIo, settings.gameDetector},
        runtime->Dispatcher(), log);
    // Makes a frame wait for the workers just before it dispatches, so what they post does not
    // depend on how fast their threads ran. The localization is tested inside the hook because it
    // is null until LoadScene makes it.
    if (settings.framesWaitForWorkers) {
        runtime->AddHook(Engine::FrameHook::BeforeDispatch, [this] {
            plugin->WaitUntilIdle();
            if (localization) {
                localization->WaitForReading();
            }
        });
    }

    review = std::make_unique<SimReviewService>(runtime->Dispatcher());
    const CatalogueSettings catalogue =
        ReadCatalogueSettings(assetsFolder, settings.catalogueUrl, settings.catalogueKeyFile);
    CurlHttpClient::Options httpOptions;
    httpOptions.fileIo = fileIo;
    if (settings.caFile) {
        httpOptions.curl.caFile = std::filesystem::absolute(*settings.caFile).string();
    }
    http = std::make_unique<CurlHttpClient>(std::move(httpOptions));
    signatures = std::make_unique<SodiumSignatures>();
    // The data folder, the app's private add-on folder in it (MinecraftPlugin's addonsPath),
    // and the downloads folder the plug-in saves into.
    for (const auto& folder : {data.Path(), data.Path() / "addons", downloadsFolder}) {
        // A folder that does not exist yet counts as zero and logs nothing.
        if (const std::size_t removed = durableFiles.RemoveLeftovers(folder); removed > 0) {
            log.Info("Removed " + std::to_string(removed) +
                     " unfinished file(s) of an earlier run from " + folder.string());
        }
    }
    preferences =
        std::make_unique<Engine::Preferences>(data.Path() / PreferencesFileName, log, durableFiles);
    // A language swipe or a sound change must not wait for two flushes to the disk.
    preferences->WriteInBackground(runtime->Dispatcher());

    environment.appIdentifier = std::string(DesktopAppIdentifier);
    environment.persistentDataPath = data.Path();
    environment.assetsPath = assetsFolder;
    catalogueSource.url = catalogue.url;
    catalogueSource.publicKey = catalogue.publicKey;
    catalogueSource.cachePath = settings.cacheFolder.value_or(data.Path() / "cache");

    // BindInstance gets objects that live outside the container, most of them members here, while
    // BindOwned hands the object itself over.
    services.BindInstance<Engine::Clock>(clock);
    services.BindInstance<Engine::AdSdk>(*ads);
    services.BindInstance<Engine::JavaBridge>(bridge);
    services.BindInstance<Engine::ReviewService>(*review);
    services.BindInstance<Engine::HttpClient>(*http);
    services.BindInstance<Engine::Signatures>(*signatures);
    services.BindInstance<Engine::DurableFiles>(durableFiles);
    services.BindInstance<Engine::Preferences>(*preferences);
    services.BindInstance<Engine::Screen>(screen);
    services.BindInstance<Engine::AppEnvironment>(environment);
    services.BindInstance<Engine::OnlineCatalogueSource>(catalogueSource);
    tweens = std::make_unique<Engine::TweenManager>(*runtime);
    services.BindInstance<Engine::TweenManager>(*tweens);
    services.BindOwned<Engine::TextBoundaries>(std::make_unique<Text::UnicodeTextBoundaries>());
    services.BindOwned<Engine::TextFolding>(std::make_unique<Text::UnicodeTextFolding>());
    services.BindOwned<Engine::TextCollation>(std::make_unique<Text::IcuTextCollation>());
    services.BindOwned<Engine::SpareMemory>(std::make_unique<TrimmedHeap>());
}

// Waits while the members still exist, since background work may use them. HeadlessApp has already
// waited by then; this covers an owner that has not.
AppBackends::~AppBackends() {
    WaitUntilIdle();
}

// Waits for the plug-in's work and the preference writes, but not for HTTP file transfers.
void AppBackends::WaitUntilIdle() {
    plugin->WaitUntilIdle();
    preferences->FinishWrites();
}

// The console's wait: preference writes and HTTP file transfers, without the plug-in's work.
void AppBackends::WaitForWorkers() {
    preferences->FinishWrites();
    http->WaitForFileTransfers();
}

// Call it once the constructor is done and before LoadScene. The UI services are installed last,
// when the host's measurer, if there is one, is already bound.
void AppBackends::BindHost(const HostBackends& host) {
    Engine::Container& services = runtime->Services();
    services.BindInstance<Engine::FileOpener>(host.fileOpener);
    services.BindInstance<Engine::UrlOpener>(host.urlOpener);
    services.BindInstance<Engine::FileManager>(host.fileManager);
    services.BindInstance<Engine::AudioDevice>(host.audio);
    if (host.measurer != nullptr) {
        services.BindInstance<Engine::TextMeasurer>(*host.measurer);
    }
    (void)Engine::InstallUiServices(*runtime);
}

// Makes the registry, the asset store and the localization, binds the last two and only then loads
// the scene, so that its components can find them. The registry and the loader get the engine's
// components first and the app's after them.
void AppBackends::LoadScene(const AppRegistration& registerApp) {
    registry = std::make_unique<Engine::ComponentRegistry>();
    assets = std::make_unique<Engine::AssetStore>(assetsFolder);
    Engine::RegisterEngineComponents(*registry);
    // An empty function is allowed and leaves just the engine's components.
    if (registerApp) {
        registerApp(*registry, *assets);
    }
    localization = std::make_unique<Engine::Localization>(runtime->GetLog());
    // The system language first, so that only its file and the fallback's are read.
    localization->SetSystemLanguage(systemLocale);
    // Another language's file is read when it is selected; the store outlives the
    // localization.
    localization->AddTable(std::string(Engine::Localization::DefaultTable),
                           Engine::LanguageFilesSource{
                               std::string(TranslationsFolder),
                               [this](const std::string& path) { return assets->OpenText(path); }});
    // A language chosen later is read off the main thread: the frame never waits for it.
    localization->ReadInBackground(runtime->Dispatcher());
    runtime->Services().BindInstance<Engine::Localization>(*localization);
    runtime->Services().BindInstance<Engine::TextLanguage>(*localization);
    // Every screen mirrors for a language read right to left, also when it is chosen later.
    Engine::FollowWritingDirection(runtime->Services().Resolve<Engine::LayoutDirection>(),
                                   *localization);
    // For what the scene shows by asset path at run time (the mod list's pictures).
    runtime->Services().BindInstance<Engine::AssetStore>(*assets);
    // The loader lives only for this call, while the registry and the assets it works with stay as
    // members.
    Engine::SceneLoader loader(*runtime, *registry, *assets);
    loader.Load(SceneFile);
}

// Fills in what these backends own; the host adds its clock, openers, audio and drawing to the
// returned copy. The pointers are borrowed and hold only while this object lives.
Console::ConsoleWorld AppBackends::World() {
    Console::ConsoleWorld world;
    world.runtime = runtime.get();
    world.dataFolder = data.Path();
    world.preferencesFile = preferences->File();
    world.controls = &controls;
    world.ads = ads.get();
    world.plugin = plugin;
    world.review = review.get();
    world.fileFaults = &fileFaults;
    // Made at the first call and kept, so later worlds share one probe.
    if (!pageRecord) {
        pageRecord = std::make_unique<Console::PageRecordProbe>(*runtime);
    }
    world.appState = pageRecord.get();
    world.log = logCapture.get();
    // Captures this object, so the function must not be called after it has gone.
    world.waitForWorkers = [this] { WaitForWorkers(); };
    return world;
}

}  // namespace Larkspur::Platform
