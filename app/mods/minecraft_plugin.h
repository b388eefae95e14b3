#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/listener_list.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/services/http_client.h"
#include "engine/services/java_bridge.h"

namespace Engine {
struct AppEnvironment;
class FileOpener;
class Log;
class Preferences;
class Runtime;
}  // namespace Engine

namespace Larkspur::Mods {

// What an online add-on must be, as its index states: never more bytes than `size`, and the
// file gets its name only when its SHA-256 is `sha256`.
struct DownloadCheck {
    std::uint64_t size = 0;
    std::array<std::uint8_t, 32> sha256{};
};

// How a download ended: the HTTP client's result class, its error text and, for a file that
// could not be written, the errno.
struct DownloadOutcome {
    Engine::HttpResult result = Engine::HttpResult::Success;
    std::string error;
    int errorNumber = 0;
    [[nodiscard]] bool Written() const { return result == Engine::HttpResult::Success; }
};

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
// complete, so a failure leaves the earlier copy (or nothing) and no partial file. Neither
// holds up a frame: both run off the main thread, and the copy's outcome comes back through
// the dispatcher, a frame or more after it began.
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
    // A download of this run's bridge is running.
    [[nodiscard]] static bool IsDownloading(Engine::Runtime& runtime);
    // How far it has come, 0 to 1, as last reported; 0 when none runs.
    [[nodiscard]] static float DownloadProgress(Engine::Runtime& runtime);

    // Hands the plug-in a new ReVevuziCallback whose fields are these callbacks; it
    // reports each later "ApplyMod" through the callback registered last.
    void SetCallbacks(Engine::Callback<> onSuccess, Engine::Callback<std::string> onError,
                      Engine::Callback<std::string> onSavedAt = {});
    // Whether the game is installed on the device.
    [[nodiscard]] bool CheckMcpeInstalled() const;
    [[nodiscard]] bool CheckAppInstalled(const std::string& packageName) const;
    void OpenApp(const std::string& packageName) const;

    // How handing an add-on on ended, on the main thread: no failure when the file opener or
    // "ApplyMod" has the file; else what stopped it, and nothing was handed on.
    using HandedOn = std::function<void(const std::exception* failure)>;

    // Copies the packaged add-on `modName` into the private folder and, once the copy is
    // complete (a frame or more later: it runs off the main thread and its outcome comes
    // through the dispatcher), asks the file opener to open it, then tells `onHandedOn`.
    // Raises at once, with nothing begun, std::invalid_argument when the name is not a plain
    // file name and Engine::FileError when the folder cannot be made. A copy that fails
    // (Engine::FileError, with the fault the user is told about) or an opener that did not
    // start the game with it (GameLaunchError) reaches `onHandedOn`; without one it is raised
    // into the dispatcher, which logs it. A bridge destroyed meanwhile tells nobody.
    void AddModFromApp(const std::string& modName, HandedOn onHandedOn = {});
    // Copies as above and then hands the copy to the plug-in's "ApplyMod" with `saveFileName`.
    void AddModFromAppManually(const std::string& modName, const std::string& saveFileName,
                               HandedOn onHandedOn = {});
    // Downloads `url` into the private folder as `modName` (unless that file is there
    // already) and hands it to "ApplyMod" with an empty save name. `modName` must be a plain
    // file name: anything else raises std::invalid_argument before any file is touched.
    void AddModFromNetwork(const std::string& url, const std::string& modName);

    // The install screen's download path for an online add-on: downloads `url` into the
    // private folder as `modName` under `check` (at most 3 resumes after a dropped connection,
    // https only, loopback http aside), raising OnDownloadProgress while it runs and, when it
    // ends, OnDownloadCompleted, then `onComplete` with the outcome; a written file is stored
    // under "lastModName". A file already there with the stated size was verified when it got
    // its name, so nothing is downloaded and `onComplete` runs at once. One download at a
    // time: a new one cancels the one running. The name rule is AddModFromNetwork's.
    void DownloadMod(const std::string& url, const std::string& modName, const DownloadCheck& check,
                     std::function<void(DownloadOutcome)> onComplete);
    // Whether `modName` is in the private folder with `size` bytes (a finished download).
    [[nodiscard]] bool HasDownloaded(const std::string& modName, std::uint64_t size) const;
    // Stops the running download, if any, before it reports: its temporary file is gone and
    // no earlier file is touched when this returns.
    void CancelDownload();
    // The two ways of a packaged add-on for a file already in the private folder (a finished
    // download): hand it to the file opener, or to "ApplyMod" with `saveFileName`. Failures
    // as for AddModFromApp.
    void AddDownloadedMod(const std::string& modName);
    void AddDownloadedModManually(const std::string& modName, const std::string& saveFileName);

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
    void MoveToPersistFolderInternal(const std::string& modName, std::function<void()> handOn,
                                     HandedOn onHandedOn);
    void MoveModToPersistFolder(const std::string& modName, std::function<void()> handOn,
                                HandedOn onHandedOn);
    // The main thread's end of copy `id`: hands the file on when it arrived whole.
    void CopyEnded(std::uint64_t id, const std::string& modName,
                   const std::function<void()>& handOn, const HandedOn& onHandedOn);
    void CheckDirectory() const;
    void DownloadMod(const std::string& url, const std::string& modName,
                     std::function<void(bool)> onComplete);
    Engine::Routine FileDownloader(std::string url, std::string path,
                                   Engine::HttpClient::RequestOptions options,
                                   std::function<void(DownloadOutcome)> onComplete);
    void OpenInGame(const std::string& modName);

    Engine::JavaBridge* javaBridge = nullptr;
    Engine::HttpClient* http = nullptr;
    Engine::FileOpener* fileOpener = nullptr;
    Engine::Preferences* preferences = nullptr;
    const Engine::AppEnvironment* environment = nullptr;
    Engine::Log* log = nullptr;

    Engine::RoutineRef download;    // the running download, if any
    float downloadProgress = 0.0f;  // as the running download last reported it
    // The copies under way, by number; destroying one cancels it and leaves no file.
    std::map<std::uint64_t, std::unique_ptr<Engine::HttpRequest>> copies;
    std::uint64_t copiesBegun = 0;
    Engine::JavaObject minecraftPlugin;
    std::string persistPath;
    std::string addonsPath;
};

}  // namespace Larkspur::Mods
