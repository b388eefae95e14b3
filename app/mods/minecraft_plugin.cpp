#include "app/mods/minecraft_plugin.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/mods/install_failure_message.h"
#include "app/mods/re_vevuzi_callback.h"
#include "engine/core/log.h"
#include "engine/files/file_error.h"
#include "engine/injection/container.h"
#include "engine/prefs/preferences.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/services/app_environment.h"
#include "engine/services/file_opener.h"
#include "engine/services/http_client.h"
#include "engine/services/plain_file_name.h"

namespace Larkspur::Mods {

namespace {

// After a dropped connection an online add-on's download asks for the rest this many times,
// waiting first half a second, then twice as long before each next try: a server that
// restarts gets a few seconds, and a user who watches the bar never waits long for the cause.
constexpr int ResumeTries = 3;
constexpr double FirstResumeDelaySeconds = 0.5;

// The class-wide values of the bridge (the one instance and whether it was destroyed) live
// with the run they belong to, in the runtime's services, rather than in process globals.
struct ClassState {
    MinecraftPlugin* instance = nullptr;
    bool isDestroying = false;
};

ClassState& StateOf(Engine::Runtime& runtime) {
    Engine::Container& services = runtime.Services();
    if (auto* state = services.TryResolve<ClassState>()) {
        return *state;
    }
    return services.BindOwned(std::make_unique<ClassState>());
}

// Every file path in the private folder is the folder plus a name by plain concatenation,
// so a name must not be able to leave the folder.
void RequirePlainName(const std::string& modName, std::string_view operation) {
    if (!Engine::IsPlainFileName(modName)) {
        throw std::invalid_argument(std::string(operation) + ": \"" +
                                    Engine::PrintableFileName(modName) +
                                    "\" is not a plain file name (no folders, \".\", \"..\" or "
                                    "control characters)");
    }
}

Engine::JavaObject CurrentActivity(Engine::JavaBridge& bridge) {
    Engine::JavaClass player = bridge.FindClass(Engine::JavaPlayerClassName);
    return player.GetStaticObject(Engine::JavaCurrentActivityField);
}

}  // namespace

MinecraftPlugin& MinecraftPlugin::Instance(Engine::Runtime& runtime) {
    ClassState& state = StateOf(runtime);
    if (state.instance == nullptr) {
        if (state.isDestroying) {
            throw std::logic_error(
                "MinecraftPlugin: the game bridge was destroyed; no new one is made in this run");
        }
        Engine::SceneObject& object = runtime.Root().CreateChild(std::string(AddonInstallerName));
        // The set-up runs at once, during the add.
        state.instance = &object.AddComponent<MinecraftPlugin>();
    }
    return *state.instance;
}

bool MinecraftPlugin::IsDestroying(Engine::Runtime& runtime) {
    return StateOf(runtime).isDestroying;
}

bool MinecraftPlugin::IsDownloading(Engine::Runtime& runtime) {
    const MinecraftPlugin* bridge = StateOf(runtime).instance;
    return bridge != nullptr && bridge->download != nullptr;
}

float MinecraftPlugin::DownloadProgress(Engine::Runtime& runtime) {
    const MinecraftPlugin* bridge = StateOf(runtime).instance;
    return bridge != nullptr && bridge->download != nullptr ? bridge->downloadProgress : 0.0f;
}

void MinecraftPlugin::Awake() {
    Component::Awake();
    Engine::Runtime& runtime = GetRuntime();
    Engine::Container& services = runtime.Services();
    javaBridge = &services.Resolve<Engine::JavaBridge>();
    http = &services.Resolve<Engine::HttpClient>();
    fileOpener = &services.Resolve<Engine::FileOpener>();
    preferences = &services.Resolve<Engine::Preferences>();
    environment = &services.Resolve<Engine::AppEnvironment>();
    log = &runtime.GetLog();

    persistPath = environment->persistentDataPath.string();
    addonsPath = persistPath + "/addons/";

    // The handles release their references when they go out of scope, so a failing
    // constructor or "Init" still releases both before the failure leaves the set-up.
    Engine::JavaClass player = javaBridge->FindClass(Engine::JavaPlayerClassName);
    Engine::JavaObject activity = player.GetStaticObject(Engine::JavaCurrentActivityField);
    minecraftPlugin = javaBridge->NewObject(PluginClassName);
    minecraftPlugin.CallStatic("Init", {activity});
    activity.Release();
    player.Release();
}

void MinecraftPlugin::OnDestroy() {
    Component::OnDestroy();
    ClassState& state = StateOf(GetRuntime());
    state.isDestroying = true;
    if (state.instance == this) {
        state.instance = nullptr;
    }
}

void MinecraftPlugin::SetCallbacks(Engine::Callback<> onSuccess,
                                   Engine::Callback<std::string> onError,
                                   Engine::Callback<std::string> onSavedAt) {
    auto callback = std::make_shared<ReVevuziCallback>(std::move(onSuccess), std::move(onError));
    callback->OnSavedAt = std::move(onSavedAt);
    minecraftPlugin.CallStatic("SetCallbacks", {callback});
}

bool MinecraftPlugin::CheckMcpeInstalled() const {
    return minecraftPlugin.CallStaticBool("IsMcpeInstalled");
}

bool MinecraftPlugin::CheckAppInstalled(const std::string& packageName) const {
    return minecraftPlugin.CallStaticBool("IsAppInstalled", {packageName});
}

void MinecraftPlugin::OpenApp(const std::string& packageName) const {
    minecraftPlugin.CallStatic("OpenAppByName", {packageName});
}

void MinecraftPlugin::AddModFromApp(const std::string& modName, HandedOn onHandedOn) {
    MoveToPersistFolderInternal(
        modName, [this, modName] { OpenInGame(modName); }, std::move(onHandedOn));
}

void MinecraftPlugin::AddDownloadedMod(const std::string& modName) {
    RequirePlainName(modName, "AddDownloadedMod");
    OpenInGame(modName);
}

void MinecraftPlugin::AddDownloadedModManually(const std::string& modName,
                                               const std::string& saveFileName) {
    RequirePlainName(modName, "AddDownloadedModManually");
    CallAddModNative(modName, saveFileName);
}

void MinecraftPlugin::OpenInGame(const std::string& modName) {
    Engine::JavaObject activity = CurrentActivity(*javaBridge);
    // The opener's warning says what the system answered; the install step must not go on
    // as though the game had the file.
    const std::string path = addonsPath + modName;
    if (const auto result = fileOpener->OpenFile(&activity, path);
        result != Engine::OpenFileResult::Opened) {
        throw GameLaunchError(result, Engine::PrintableFileName(path));
    }
}

void MinecraftPlugin::AddModFromAppManually(const std::string& modName,
                                            const std::string& saveFileName, HandedOn onHandedOn) {
    MoveToPersistFolderInternal(
        modName, [this, modName, saveFileName] { CallAddModNative(modName, saveFileName); },
        std::move(onHandedOn));
}

void MinecraftPlugin::AddModFromNetwork(const std::string& url, const std::string& modName) {
    RequirePlainName(modName, "AddModFromNetwork");
    CheckDirectory();
    if (std::filesystem::exists(addonsPath + modName)) {
        CallAddModNative(modName, "");
        return;
    }
    DownloadMod(url, modName, [this, modName](bool status) {
        if (status) {
            (void)preferences->SetString(LastModNameKey, modName);
            CallAddModNative(modName, "");
        }
    });
}

void MinecraftPlugin::CallAddModNative(const std::string& modName,
                                       const std::string& saveFileName) {
    const std::string authority = environment->appIdentifier + ".provider";
    minecraftPlugin.CallStatic("ApplyMod", {addonsPath + modName, saveFileName, authority});
}

void MinecraftPlugin::MoveToPersistFolderInternal(const std::string& modName,
                                                  std::function<void()> handOn,
                                                  HandedOn onHandedOn) {
    RequirePlainName(modName, "Copy of a packaged add-on");
    MoveModToPersistFolder(modName, std::move(handOn), std::move(onHandedOn));
}

// The copy streams the packaged file into a temporary file beside the target and renames it
// over an earlier copy only when every byte arrived, so the earlier copy is never deleted
// first and a failed copy leaves no partial add-on. It runs on the HTTP client's thread and
// no frame waits for it (a large add-on would freeze the app): its outcome comes back through
// the dispatcher, and only then is the file handed on, complete.
void MinecraftPlugin::MoveModToPersistFolder(const std::string& modName,
                                             std::function<void()> handOn, HandedOn onHandedOn) {
    const std::string source = environment->assetsPath.string() + "/addons/" + modName;
    CheckDirectory();
    const std::uint64_t id = ++copiesBegun;
    Engine::HttpRequest& request =
        *copies.emplace(id, http->DownloadToFile(source, addonsPath + modName)).first->second;
    // The hook runs on the copy's thread, which may not touch the component: it only queues
    // the end on the dispatcher, which outlives the scene. Destroying the bridge disposes the
    // request, which waits for the hook, so the hook never outlives the bridge either.
    request.WhenDone([dispatcher = &GetRuntime().Dispatcher(), alive = LifeToken(), this, id,
                      modName, handOn = std::move(handOn), onHandedOn = std::move(onHandedOn)] {
        dispatcher->Enqueue([alive, this, id, modName, handOn, onHandedOn] {
            // The dispatcher runs on the main thread, where the bridge is destroyed.
            if (!alive.expired() && !IsDestroyed()) {
                CopyEnded(id, modName, handOn, onHandedOn);
            }
        });
    });
}

void MinecraftPlugin::CopyEnded(std::uint64_t id, const std::string& modName,
                                const std::function<void()>& handOn, const HandedOn& onHandedOn) {
    const std::unique_ptr<Engine::HttpRequest> request = std::move(copies.extract(id).mapped());
    // A missing or unreadable packaged file stops the install step here, so nothing is handed
    // to the opener or the game.
    const bool copied = request->Succeeded();
    const std::string error = request->Error();
    const int errorNumber = request->ErrorNumber();
    request->Dispose();
    try {
        if (!copied) {
            throw Engine::FileError("Could not copy the packaged add-on",
                                    Engine::PrintableFileName(modName), errorNumber, error);
        }
        handOn();
    } catch (const std::exception& failure) {
        if (!onHandedOn) {
            throw;
        }
        onHandedOn(&failure);
        return;
    }
    if (onHandedOn) {
        onHandedOn(nullptr);
    }
}

void MinecraftPlugin::CheckDirectory() const {
    std::error_code error;
    std::filesystem::create_directories(addonsPath, error);
    if (error) {
        throw Engine::FileError("Cannot create the add-on folder", addonsPath, error.value());
    }
}

void MinecraftPlugin::DownloadMod(const std::string& url, const std::string& modName,
                                  std::function<void(bool)> onComplete) {
    download = StartRoutine(
        FileDownloader(url, addonsPath + modName, {},
                       [onComplete = std::move(onComplete)](const DownloadOutcome& outcome) {
                           onComplete(outcome.Written());
                       }),
        "FileDownloader");
}

void MinecraftPlugin::DownloadMod(const std::string& url, const std::string& modName,
                                  const DownloadCheck& check,
                                  std::function<void(DownloadOutcome)> onComplete) {
    RequirePlainName(modName, "DownloadMod");
    CancelDownload();
    CheckDirectory();
    if (HasDownloaded(modName, check.size)) {
        onComplete(DownloadOutcome{});
        return;
    }
    Engine::HttpClient::RequestOptions options;
    options.maxBytes = check.size;
    options.sha256 = check.sha256;
    options.secure = true;
    options.resumeTries = ResumeTries;
    download = StartRoutine(
        FileDownloader(
            url, addonsPath + modName, std::move(options),
            [this, modName, onComplete = std::move(onComplete)](DownloadOutcome outcome) {
                if (outcome.Written()) {
                    (void)preferences->SetString(LastModNameKey, modName);
                }
                onComplete(std::move(outcome));
            }),
        "FileDownloader");
}

bool MinecraftPlugin::HasDownloaded(const std::string& modName, std::uint64_t size) const {
    std::error_code error;
    const auto found = std::filesystem::file_size(addonsPath + modName, error);
    return !error && found == size;
}

void MinecraftPlugin::CancelDownload() {
    if (download) {
        // Stopping destroys the routine's frame, whose request disposes: the transfer is
        // cancelled and its temporary file removed before this returns.
        GetRuntime().Routines().Stop(download);
        download.reset();
    }
}

// A destroyed bridge ends this routine; destroying its frame disposes the request, which
// cancels the transfer and removes the temporary file.
Engine::Routine MinecraftPlugin::FileDownloader(std::string url, std::string path,
                                                Engine::HttpClient::RequestOptions options,
                                                std::function<void(DownloadOutcome)> onComplete) {
    std::unique_ptr<Engine::HttpRequest> request = http->DownloadToFile(url, path, options);
    // The back-off waits on the app's clock (the client only keeps the bytes and waits).
    double resumeDelay = FirstResumeDelaySeconds;
    while (!request->IsDone()) {
        downloadProgress = request->DownloadProgress();
        OnDownloadProgress.Invoke(downloadProgress);
        if (request->AwaitsResume()) {
            log->Info("The download of " + std::filesystem::path(path).filename().string() +
                      " dropped; it resumes in " +
                      std::to_string(static_cast<int>(resumeDelay * 1000)) + " ms");
            co_await Engine::WaitSeconds{resumeDelay};
            resumeDelay *= 2;
            request->Resume();
            continue;
        }
        co_await Engine::WaitSeconds{0.1};
    }
    DownloadOutcome outcome{request->Result(), request->Error(), request->ErrorNumber()};
    request->Dispose();
    download.reset();
    if (outcome.result == Engine::HttpResult::ConnectionError ||
        outcome.result == Engine::HttpResult::ProtocolError) {
        log->Info(outcome.error);
    } else if (!outcome.Written() && !options.sha256) {
        // The body arrived but could not be written: raised, as a failed write is, after the
        // request was disposed; the earlier state of the folder is intact.
        throw Engine::FileError("Could not write the download", path, outcome.errorNumber,
                                outcome.error);
    } else if (!outcome.Written()) {
        // A checked download reports every failure to its caller, which tells the user why.
        log->Info(outcome.error);
    } else if (options.sha256) {
        // A bar that follows a checked download reaches its end with the verified file.
        OnDownloadProgress.Invoke(1.0f);
    }
    OnDownloadCompleted.Invoke(outcome.Written());
    onComplete(std::move(outcome));
}

}  // namespace Larkspur::Mods
