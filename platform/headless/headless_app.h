#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include "platform/headless/page_record_probe.h"

#include "engine/runtime/runtime.h"
#include "engine/services/app_environment.h"
#include "engine/time/clock.h"
#include "engine/ui/screen.h"
#include "platform/headless/console.h"
#include "platform/headless/data_folder.h"
#include "platform/headless/engine_controls.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/recording_openers.h"
#include "platform/sim/java/sim_java_bridge.h"

namespace Engine {
class AssetStore;
class RecordingAudioDevice;
class TweenManager;
class ComponentRegistry;
class Localization;
class Preferences;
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

// The headless backend set around one runtime: the virtual clock (its wall clock moves with
// game time), a recording audio device that plays nothing, tweens on game time, the UI's
// services (screen, text measurer, event system), the simulated ad network with the headless
// defaults, the desktop Java bridge with the game plug-in (saving into downloads/ in the data
// folder unless told otherwise; every frame waits for its worker), the simulated review service,
// recording file and URL openers, the curl HTTP client, the preference file in the data folder, the
// screen and the app's environment, all bound in the runtime's container before the scene loads.
//
// Main thread. The scene is loaded, injected, awoken and enabled by LoadScene; no frame has
// run when it returns.
class HeadlessApp {
public:
    // Registers the app's component and asset types before the scene loads.
    using AppRegistration = std::function<void(Engine::ComponentRegistry&, Engine::AssetStore&)>;

    explicit HeadlessApp(const HeadlessOptions& options);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // Loads the string table "Translations" (localization/translations.csv) and "scene.json"
    // from the assets folder, and starts the scene. Throws (an error naming the file and the
    // place) when either cannot be used; nothing has started then.
    void LoadScene(const AppRegistration& registerApp);

    [[nodiscard]] Engine::Runtime& GetRuntime() { return *runtime; }
    [[nodiscard]] const Engine::Screen& GetScreen() const { return screen; }
    [[nodiscard]] Console::ConsoleWorld World();
    [[nodiscard]] const std::filesystem::path& DataPath() const { return data.Path(); }
    [[nodiscard]] const std::filesystem::path& AssetsPath() const { return assetsFolder; }
    // The simulated system language (--locale), empty when not given.
    [[nodiscard]] const std::string& SystemLocale() const { return systemLocale; }

    // The build tree's assets folder, where a build puts the packaged assets.
    [[nodiscard]] static std::filesystem::path DefaultAssetsFolder();

private:
    DataFolder data;
    std::filesystem::path assetsFolder;
    std::filesystem::path downloadsFolder;
    std::string systemLocale;
    Engine::VirtualClock clock;
    // Before the runtime: the scene's components hold Java references that are released into
    // the bridge when the scene goes.
    Sim::SimJavaBridge bridge;
    std::unique_ptr<Engine::AssetStore> assets;
    std::unique_ptr<Engine::ComponentRegistry> registry;
    std::unique_ptr<Engine::Runtime> runtime;
    // After the runtime: they post into its dispatcher and write to its log.
    std::unique_ptr<SimAdNetwork> ads;
    std::unique_ptr<SimReviewService> review;
    std::unique_ptr<CurlHttpClient> http;
    std::unique_ptr<Engine::Preferences> preferences;
    std::unique_ptr<Engine::Localization> localization;
    std::unique_ptr<Engine::RecordingAudioDevice> audio;
    std::unique_ptr<Engine::TweenManager> tweens;
    RecordingFileOpener fileOpener;
    RecordingUrlOpener urlOpener;
    Engine::Screen screen;
    Engine::AppEnvironment environment;
    Console::EngineControls controls;
    std::unique_ptr<Console::PageRecordProbe> pageRecord;
    Sim::DesktopGamePlugin* plugin = nullptr;
};

}  // namespace Larkspur::Platform
