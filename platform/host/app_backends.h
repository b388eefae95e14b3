#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/console/page_record_probe.h"

#include "engine/runtime/runtime.h"
#include "engine/services/app_environment.h"
#include "engine/ui/screen.h"
#include "platform/console/console.h"
#include "platform/console/engine_controls.h"
#include "platform/files/file_fault_switch.h"
#include "platform/files/file_io.h"
#include "platform/files/posix_durable_files.h"
#include "platform/host/app_options.h"
#include "platform/host/data_folder.h"
#include "platform/sim/java/sim_java_bridge.h"
#include "platform/sim/sim_ad_settings.h"

namespace Engine {
class AssetStore;
class AudioDevice;
class Clock;
class ComponentRegistry;
class FileManager;
class FileOpener;
class Localization;
class Preferences;
class Signatures;
class TextMeasurer;
class TweenManager;
class UrlOpener;
}  // namespace Engine

namespace Larkspur::Platform {

class CurlHttpClient;
class SimAdNetwork;
class SimReviewService;
namespace Sim {
class DesktopGamePlugin;
}  // namespace Sim

// The app's identifier on the desktop (the plug-in's content-provider authority is this
// followed by ".provider").
inline constexpr std::string_view DesktopAppIdentifier = "org.larkspur.addons";

// The name of the preference store's file in the persistent data folder.
inline constexpr std::string_view PreferencesFileName = "preferences.txt";

// What a host takes from its options for the backends it shares with the other host.
struct AppBackendSettings {
    std::optional<std::filesystem::path> dataFolder;       // none: a fresh temporary folder
    std::optional<std::filesystem::path> downloadsFolder;  // none: downloads/ in the data folder
    std::filesystem::path assetsFolder;                    // absolute and normal
    std::string systemLocale;                              // empty: none
    SimAdSettings ads;                                     // the headless defaults unless set
    bool gameInstalled = true;
    std::function<bool()> gameDetector;  // set: "IsMcpeInstalled" asks it (see the plug-in)
    std::uint64_t seed = 0;
    bool echoLog = false;
    Engine::Screen screen;  // the screen as it starts
    // The online catalogue (see catalogue_settings.h); the cache folder defaults to cache/
    // in the data folder, so a scripted run never touches a user's cache.
    std::optional<std::string> catalogueUrl;
    std::optional<std::filesystem::path> catalogueKeyFile;
    std::optional<std::string> caFile;
    std::optional<std::filesystem::path> cacheFolder;
    // What the host found wrong while choosing these (a user file it could not read), logged
    // as warnings once the log exists.
    std::vector<std::string> startWarnings;
    // Whether every frame waits for what the plug-in's worker and the localization's reading
    // thread were handed before it, so that their reports (a save, a chosen language's texts)
    // arrive in a predictable frame (headless and scripts); the window never waits, and takes
    // a report in the first frame after the worker posted it.
    bool framesWaitForWorkers = true;
    // The system calls every file goes through (under the console's fault switch); tests
    // hand in a slow or failing one.
    FileIo fileIo = FileIo::System();

    // The headless reading of the options: a missing assets folder is the build tree's.
    [[nodiscard]] static AppBackendSettings From(const AppOptions& options);
};

// The backends a host cannot share: what it plays sound on, opens files and URLs with, shows
// saved files with, and measures text with. The host owns them; they must stay until the scene has
// gone.
struct HostBackends {
    Engine::AudioDevice& audio;
    Engine::FileOpener& fileOpener;
    Engine::UrlOpener& urlOpener;
    Engine::FileManager& fileManager;
    Engine::TextMeasurer* measurer = nullptr;  // none: the UI's monospace measurer
};

// The backend set both hosts build around one runtime on the clock they give: the data
// folder, the simulated ad network (on the frames), the desktop Java bridge with the game
// plug-in (saving into the downloads folder; every frame waits for its worker), the simulated
// review service, the curl HTTP client, the preference file in the data folder (written on a
// thread of its own), the screen, the app's environment, tweens and the Unicode rules of text
// (platform/text/), all bound in the runtime's container. Every file it writes goes through one
// set of durable files; what a killed earlier run left half-written in the data, add-on and
// downloads folders is removed at the start.
// The host then binds its own parts with BindHost, which also installs the UI's services, and loads
// the scene.
//
// The members are declared in the order they must go: the bridge outlives the runtime (the
// scene's components release their Java references into it), and everything that posts into
// the runtime's dispatcher or writes to its log goes before the runtime. Main thread.
class AppBackends {
public:
    // Registers the app's component and asset types before the scene loads.
    using AppRegistration = std::function<void(Engine::ComponentRegistry&, Engine::AssetStore&)>;

    // The clock must outlive this. Throws (see DataFolder) when the data folder cannot be
    // made.
    AppBackends(Engine::Clock& clock, const AppBackendSettings& settings);
    // Waits for the plug-in's worker first: nothing may be half-saved or about to post into
    // the dispatcher when the scene goes.
    ~AppBackends();
    AppBackends(const AppBackends&) = delete;
    AppBackends& operator=(const AppBackends&) = delete;

    // Binds the host's parts, then the UI's services (which keep the screen and the measurer
    // bound by then). Once, before LoadScene.
    void BindHost(const HostBackends& host);

    // Loads the string table "Translations" (localization/translations/) and "scene.json"
    // from the assets folder, with the system language the settings gave, and starts the
    // scene. Throws (an error naming the file and the place) when either cannot be used;
    // nothing has started then.
    void LoadScene(const AppRegistration& registerApp);

    // Blocks until the plug-in's worker has done what it was handed and every preference
    // written so far is on the disk. A host calls this first in its destructor, before its
    // own parts go, so that a normal exit loses no setting.
    void WaitUntilIdle();
    // Blocks until the preference writes and the copies of packaged add-ons begun so far are
    // done (the console waits for them after each frame it runs). No frame of the window
    // waits for them.
    void WaitForWorkers();

    // The console's world with the shared parts filled in (the page-record probe, which reads
    // the state report the app binds, and the log as captured from the runtime's start too);
    // the host adds its clock, openers and capture.
    [[nodiscard]] Console::ConsoleWorld World();

    [[nodiscard]] Engine::Runtime& GetRuntime() { return *runtime; }
    [[nodiscard]] Engine::Screen& GetScreen() { return screen; }
    [[nodiscard]] const Engine::Screen& GetScreen() const { return screen; }
    [[nodiscard]] SimAdNetwork& Ads() { return *ads; }
    [[nodiscard]] Engine::TweenManager& Tweens() { return *tweens; }
    [[nodiscard]] SimReviewService& Review() { return *review; }
    [[nodiscard]] const std::filesystem::path& DataPath() const { return data.Path(); }
    [[nodiscard]] const std::filesystem::path& AssetsPath() const { return assetsFolder; }
    // The one way the program's files reach the disk (screenshots too).
    [[nodiscard]] Engine::DurableFiles& Files() { return durableFiles; }
    [[nodiscard]] const std::string& SystemLocale() const { return systemLocale; }
    // The app's texts, from LoadScene on; null before.
    [[nodiscard]] Engine::Localization* GetLocalization() { return localization.get(); }

    // The build tree's assets folder, where a build puts the packaged assets.
    [[nodiscard]] static std::filesystem::path DefaultAssetsFolder();

private:
    DataFolder data;
    // Every file the app reads or writes goes through these calls; the console's `fault`
    // fails one of them.
    FileFaultSwitch fileFaults;
    FileIo fileIo;
    PosixDurableFiles durableFiles{fileIo};
    std::filesystem::path assetsFolder;
    std::filesystem::path downloadsFolder;
    std::string systemLocale;
    Engine::Clock& clock;
    // Before the runtime: the scene's components hold Java references that are released into
    // the bridge when the scene goes.
    Sim::SimJavaBridge bridge;
    // Before the runtime too: the online catalogue's worker may use it until the scene goes.
    std::unique_ptr<Engine::Signatures> signatures;
    std::unique_ptr<Engine::AssetStore> assets;
    std::unique_ptr<Engine::ComponentRegistry> registry;
    std::unique_ptr<Engine::Runtime> runtime;
    // From the runtime's start, so that the console sees what the scene's loading wrote.
    std::unique_ptr<Engine::LogCapture> logCapture;
    // After the runtime: they post into its dispatcher and write to its log.
    std::unique_ptr<SimAdNetwork> ads;
    std::unique_ptr<SimReviewService> review;
    std::unique_ptr<CurlHttpClient> http;
    std::unique_ptr<Engine::Preferences> preferences;
    std::unique_ptr<Engine::Localization> localization;
    std::unique_ptr<Engine::TweenManager> tweens;
    Engine::Screen screen;
    Engine::AppEnvironment environment;
    Engine::OnlineCatalogueSource catalogueSource;
    Console::EngineControls controls;
    std::unique_ptr<Console::PageRecordProbe> pageRecord;
    Sim::DesktopGamePlugin* plugin = nullptr;
};

}  // namespace Larkspur::Platform
