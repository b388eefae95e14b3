#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/listener_list.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/services/java_bridge.h"

namespace Engine {
struct AppEnvironment;
class FileOpener;
class HttpClient;
class Log;
class Preferences;
class Runtime;
}  // namespace Engine

namespace Larkspur::Mods {

// The game bridge: the one place where the app leaves its own screens. It keeps the app's
// private add-on folder (`addonsPath`), fills it with add-on files, and talks to the native
// game plug-in com.mcpe.revevuzi.PluginMinecraft through the Java bridge.
//
// One bridge per run, made on first use on a scene object "AddonInstaller" of its own. Its
// set-up (Awake) takes the Java bridge, the HTTP client, the file opener, the preference
// store and the app environment from the runtime's services, builds the plug-in object and
// calls its "Init" with the current activity. Those services must outlive the runtime: the
// bridge holds its Java handle until the scene goes. Main thread only.
//
// Files in the private folder are only ever replaced whole: the copy step and the download
// stream into a temporary file beside the target and rename it over an earlier copy once
// complete, so a failure leaves the earlier copy (or nothing) and no partial file.
class MinecraftPlugin final : public Engine::Component {
public:
    static constexpr std::string_view PluginClassName = "com.mcpe.revevuzi.PluginMinecraft";
    static constexpr std::string_view AddonInstallerName = "AddonInstaller";
    static constexpr std::string_view LastModNameKey = "lastModName";

    // The bridge of this run, made under the scene root on the first call. Once the bridge
    // has been destroyed no second one is made: the call raises std::logic_error instead of
    // handing out the destroyed component.
    [[nodiscard]] static MinecraftPlugin& Instance(Engine::Runtime& runtime);
    // Set once the bridge of this run has been destroyed.
    [[nodiscard]] static bool IsDestroying(Engine::Runtime& runtime);

    // Hands the plug-in a new ReVevuziCallback whose fields are these callbacks; it
    // reports each later "ApplyMod" through the callback registered last.
    void SetCallbacks(Engine::Callback<> onSuccess, Engine::Callback<std::string> onError,
                      Engine::Callback<std::string> onSavedAt = {});
    // Whether the game is installed on the device.
    [[nodiscard]] bool CheckMcpeInstalled() const;
    [[nodiscard]] bool CheckAppInstalled(const std::string& packageName) const;
    void OpenApp(const std::string& packageName) const;

    // Copies the packaged add-on `modName` into the private folder and asks the file opener
    // to open the copy. Raises, with nothing handed on, std::invalid_argument when the name is
    // not a plain file name and Engine::FileError (with the fault the user is told about)
    // when the folder cannot be made or the packaged file cannot be read or copied; raises
    // GameLaunchError when the opener did not start the game with the copy.
    void AddModFromApp(const std::string& modName);
    // Copies as above and hands the copy to the plug-in's "ApplyMod" with `saveFileName`.
    void AddModFromAppManually(const std::string& modName, const std::string& saveFileName);
    // Downloads `url` into the private folder as `modName` (unless that file is there
    // already) and hands it to "ApplyMod" with an empty save name. `modName` must be a plain
    // file name: anything else raises std::invalid_argument before any file is touched.
    void AddModFromNetwork(const std::string& url, const std::string& modName);

    // Progress of a running download, 0 to 1, as the HTTP client reports it, every 0.1 s.
    Engine::ListenerList<float> OnDownloadProgress;
    // Outcome of a download started by AddModFromNetwork: true when the file was written.
    Engine::ListenerList<bool> OnDownloadCompleted;

    [[nodiscard]] const std::string& PersistPath() const { return persistPath; }
    [[nodiscard]] const std::string& AddonsPath() const { return addonsPath; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CallAddModNative(const std::string& modName, const std::string& saveFileName);
    void MoveToPersistFolderInternal(const std::string& modName);
    void MoveModToPersistFolder(const std::string& modName);
    void CheckDirectory() const;
    void DownloadMod(const std::string& url, const std::string& modName,
                     std::function<void(bool)> onComplete);
    Engine::Routine FileDownloader(std::string url, std::string path,
                                   std::function<void(bool)> onComplete);

    Engine::JavaBridge* javaBridge = nullptr;
    Engine::HttpClient* http = nullptr;
    Engine::FileOpener* fileOpener = nullptr;
    Engine::Preferences* preferences = nullptr;
    const Engine::AppEnvironment* environment = nullptr;
    Engine::Log* log = nullptr;

    Engine::JavaObject minecraftPlugin;
    std::string persistPath;
    std::string addonsPath;
};

}  // namespace Larkspur::Mods
