#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/files/file_error.h"
#include "engine/services/java_proxy.h"
#include "engine/threading/dispatcher.h"
#include "platform/files/file_io.h"
#include "platform/sim/java/sim_java_class.h"

namespace Larkspur::Platform::Sim {

struct DesktopGamePluginSettings {
    // Where "ApplyMod" saves files: the user's downloads folder; created when missing.
    std::filesystem::path downloadsFolder;
    // What "IsMcpeInstalled" answers, unless there is a detector.
    bool gameInstalled = true;
    // The packages "IsAppInstalled" answers true for.
    std::set<std::string> installedApps;
    // The system calls the saves go through; tests inject faults here.
    FileIo io = FileIo::System();
    // When set, "IsMcpeInstalled" asks it on every call (the desktop: whether an application
    // is registered for the game's add-on files); SetGameInstalled replaces it.
    std::function<bool()> gameDetector = nullptr;
};

// The desktop stand-in for the native game plug-in, registered with the desktop Java bridge
// as com.mcpe.revevuzi.PluginMinecraft. Its static methods:
//   Init(activity)            required before every other call; the activity must not be null
//   SetCallbacks(proxy)       keeps a com.mcpe.revevuzi.ReVevuziCallback (null forgets it)
//   ApplyMod(path, saveName, authority)
//                             saves the file at the absolute `path` into the downloads folder
//                             under `saveName` (empty keeps the file's own name), or under
//                             the next free "name (2).ext" when a file of that name is there
//                             already (a user's own file is never replaced), on the plug-in's
//                             worker thread, and reports exactly once per call
//   IsMcpeInstalled() -> bool the detector's answer, or the setting
//   IsAppInstalled(pkg) -> bool
//   OpenAppByName(pkg)        recorded; the desktop cannot start a phone app
//
// Reports reach the registered callback on the main thread, through the dispatcher, in the
// order of the calls: onSuccess(), or onError(message) with a clear text when the save name
// is not a plain file name, the source file is missing or unreadable, or the write fails (a
// file failure's text ends with its errno's name in parentheses, "(ENOSPC)", so that the app
// can say why); a failed save leaves no partial file and no temporary file, and every earlier
// file intact. A save that is whole under its name but whose folder flush failed is a success,
// with a warning in the log. The
// callback registered when a report is posted receives it; with none, the report is written to the
// log as a warning and dropped.
//
// The static methods and the console controls are called on the main thread; the worker
// touches only the files and the report queue.
class DesktopGamePlugin final : public SimJavaClass {
public:
    static constexpr std::string_view ClassName = "com.mcpe.revevuzi.PluginMinecraft";
    static constexpr std::string_view CallbackInterface = "com.mcpe.revevuzi.ReVevuziCallback";

    struct ApplyModCall {
        std::string path;
        std::string saveName;
        std::string authority;
    };

    DesktopGamePlugin(DesktopGamePluginSettings settings, Engine::MainThreadDispatcher& dispatcher,
                      Engine::Log& log);
    ~DesktopGamePlugin() override { Shutdown(); }

    // Stops the worker: the save it is doing finishes, saves not begun are dropped unreported,
    // and nothing is posted to the dispatcher afterwards. The Java bridge that owns the
    // plug-in outlives the runtime (the scene holds Java handles until it goes), while the
    // dispatcher belongs to the runtime: the owner calls this before the runtime goes.
    // Repeated calls do nothing. Main thread.
    void Shutdown();

    // Console controls (main thread).
    void SetGameInstalled(bool installed) {
        settings.gameInstalled = installed;
        settings.gameDetector = nullptr;
    }
    [[nodiscard]] bool GameInstalled() const {
        return settings.gameDetector ? settings.gameDetector() : settings.gameInstalled;
    }
    // The report of the next "ApplyMod" call is kept back (its file is still saved) until
    // ReleaseReports, which posts every kept report in order and cancels a hold not yet used.
    void HoldNextReport();
    void ReleaseReports();
    // The next "ApplyMod" call touches no file and reports onError(text).
    void FailNextReport(std::string text);
    // A report no call asked for, posted now as the worker posts one (onSuccess(text) when
    // `success` and the proxy takes the saved path, onSuccess() when it does not, else
    // onError(text)): what a plug-in left over from an earlier run might send
    // before the app has registered its callbacks.
    void ReportUnasked(bool success, std::string text);

    // Blocks until the worker has finished every save handed to it before the call and has
    // posted its report (or kept it, when held). The frame loop calls this before each frame
    // on the virtual clock, so that a report arrives in a predictable frame. The worker never
    // waits for the main thread, so this cannot deadlock.
    void WaitUntilIdle();

    // What the app asked, for tests and the console's record (main thread).
    [[nodiscard]] const std::vector<ApplyModCall>& ApplyModCalls() const { return applyCalls; }
    [[nodiscard]] const std::vector<std::string>& OpenedApps() const { return openedApps; }
    [[nodiscard]] int InitCount() const { return initCount; }
    [[nodiscard]] bool HasCallbacks() const;
    [[nodiscard]] std::size_t HeldReportCount() const;
    [[nodiscard]] const std::filesystem::path& DownloadsFolder() const {
        return settings.downloadsFolder;
    }

private:
    struct Report {
        bool success = false;
        std::string message;
    };
    struct Job {
        ApplyModCall call;
        std::optional<std::string> failText;
        bool held = false;
        std::uint64_t holdGeneration = 0;
    };

    void RequireInit(std::string_view method) const;
    void ApplyMod(const SimJavaArguments& arguments);
    void WorkerLoop();
    [[nodiscard]] Report Save(const Job& job) const;
    void MakeDownloadsFolder() const;
    [[nodiscard]] static std::string ErrorReport(const Engine::FileError& failure);
    // Posts a report to the callback registered now. Caller holds `mutex`.
    void PostLocked(const Report& report);

    DesktopGamePluginSettings settings;
    Engine::MainThreadDispatcher& dispatcher;
    Engine::Log& log;

    // Main thread only.
    std::vector<ApplyModCall> applyCalls;
    std::vector<std::string> openedApps;
    int initCount = 0;
    bool holdNext = false;
    std::optional<std::string> failNext;

    // Shared with the worker, under `mutex`.
    mutable std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable workFinished;
    std::deque<Job> jobs;
    std::uint64_t handed = 0;
    std::uint64_t finished = 0;
    std::uint64_t releaseGeneration = 0;
    std::vector<Report> heldReports;
    std::shared_ptr<Engine::JavaProxy> callbacks;
    bool stopping = false;

    // Last, so that it stops before the members it uses go away.
    std::thread worker;
};

}  // namespace Larkspur::Platform::Sim
