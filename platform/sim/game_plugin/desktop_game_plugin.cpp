#include "platform/sim/game_plugin/desktop_game_plugin.h"

#include <cerrno>
#include <system_error>

#include "engine/files/errno_names.h"
#include "engine/files/file_error.h"
#include "engine/services/java_bridge.h"
#include "engine/services/plain_file_name.h"
#include "platform/files/file_copy.h"
#include "platform/sim/game_plugin/clean_file_name.h"

namespace Larkspur::Platform::Sim {

namespace fs = std::filesystem;
using Engine::JavaException;

DesktopGamePlugin::DesktopGamePlugin(DesktopGamePluginSettings settings,
                                     Engine::MainThreadDispatcher& dispatcher, Engine::Log& log)
    : SimJavaClass(std::string(ClassName)),
      settings(std::move(settings)),
      dispatcher(dispatcher),
      log(log) {
    DefineConstructor([] { return std::make_shared<SimJavaObject>(std::string(ClassName)); });
    DefineStaticMethod("Init", {SimJavaParameter::Object()}, [this](const SimJavaArguments& a) {
        if (!a[0].object) {
            throw JavaException(std::string(ClassName) + ".Init: the activity is null");
        }
        // Reached only with an activity, so a refused Init leaves the other methods closed.
        ++initCount;
    });
    DefineStaticMethod("SetCallbacks",
                       {SimJavaParameter::Interface(std::string(CallbackInterface))},
                       [this](const SimJavaArguments& a) {
                           RequireInit("SetCallbacks");
                           std::lock_guard lock(mutex);
                           // Reports already handed to the dispatcher keep the proxy they were
                           // posted with.
                           callbacks = a[0].proxy;
                       });
    DefineStaticMethod(
        "ApplyMod",
        {SimJavaParameter::String(), SimJavaParameter::String(), SimJavaParameter::String()},
        [this](const SimJavaArguments& a) { ApplyMod(a); });
    DefineStaticBoolMethod("IsMcpeInstalled", {}, [this](const SimJavaArguments&) {
        RequireInit("IsMcpeInstalled");
        return GameInstalled();
    });
    DefineStaticBoolMethod("IsAppInstalled", {SimJavaParameter::String()},
                           [this](const SimJavaArguments& a) {
                               RequireInit("IsAppInstalled");
                               // The constructor's parameter of the same name hides the member and
                               // has been moved from, hence the explicit this.
                               return this->settings.installedApps.contains(a[0].text);
                           });
    DefineStaticMethod("OpenAppByName", {SimJavaParameter::String()},
                       [this](const SimJavaArguments& a) {
                           RequireInit("OpenAppByName");
                           openedApps.push_back(a[0].text);
                       });
    worker = std::thread([this] { WorkerLoop(); });
}

void DesktopGamePlugin::Shutdown() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Dropped jobs are never counted as finished, so the stop itself has to wake a
        // WaitUntilIdle caller.
        workFinished.notify_all();
        // Kept reports are dropped too: a release after this must not reach the dispatcher.
        heldReports.clear();
    }
    workAvailable.notify_all();
    // Joined with the mutex free, because the worker must take it to end its save and see the
    // flag. After the first join the thread is no longer joinable, which makes repeated calls
    // harmless.
    if (worker.joinable()) {
        worker.join();
    }
}

// On a phone the plug-in has no context before Init and fails; so does this one, so that a
// bridge that skips Init is caught on the desktop too.
void DesktopGamePlugin::RequireInit(std::string_view method) const {
    if (initCount == 0) {
        throw JavaException(std::string(ClassName) + "." + std::string(method) +
                            " called before Init");
    }
}

void DesktopGamePlugin::ApplyMod(const SimJavaArguments& arguments) {
    RequireInit("ApplyMod");
    Job job;
    job.call = {arguments[0].text, arguments[1].text, arguments[2].text};
    // Both one-shot controls are used up here, so the next ApplyMod saves and reports normally.
    job.failText = std::exchange(failNext, std::nullopt);
    job.held = std::exchange(holdNext, false);
    applyCalls.push_back(job.call);
    {
        std::lock_guard lock(mutex);
        // Ties the hold to the releases made so far: a held job queued at generation 4 is posted
        // instead of kept if the counter reads 5 when its save ends.
        job.holdGeneration = releaseGeneration;
        jobs.push_back(std::move(job));
        ++handed;
    }
    workAvailable.notify_one();
}

void DesktopGamePlugin::HoldNextReport() {
    holdNext = true;
}

void DesktopGamePlugin::ReleaseReports() {
    holdNext = false;
    std::lock_guard lock(mutex);
    // A save under way during Shutdown can still add a kept report after the list was cleared, so
    // the flag is checked here too.
    if (stopping) {
        return;
    }
    // Reaches held jobs that are still queued or being saved: they are not in heldReports yet, and
    // the changed number makes WorkerLoop post them directly.
    ++releaseGeneration;
    for (const Report& report : heldReports) {
        PostLocked(report);
    }
    heldReports.clear();
}

void DesktopGamePlugin::FailNextReport(std::string text) {
    failNext = std::move(text);
}

void DesktopGamePlugin::ReportUnasked(bool success, std::string text) {
    std::lock_guard lock(mutex);
    if (!stopping) {
        PostLocked(Report{success, std::move(text)});
    }
}

void DesktopGamePlugin::WaitUntilIdle() {
    std::unique_lock lock(mutex);
    // One worker takes the jobs in queue order, so a count is enough. With handed at 5 and
    // finished at 3, the wait ends after two more jobs.
    const std::uint64_t target = handed;
    workFinished.wait(lock, [&] { return finished >= target || stopping; });
}

bool DesktopGamePlugin::HasCallbacks() const {
    std::lock_guard lock(mutex);
    return static_cast<bool>(callbacks);
}

std::size_t DesktopGamePlugin::HeldReportCount() const {
    std::lock_guard lock(mutex);
    return heldReports.size();
}

void DesktopGamePlugin::WorkerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
        workAvailable.wait(lock, [&] { return stopping || !jobs.empty(); });
        // Tested before the queue is looked at, so jobs still waiting are dropped at shutdown.
        if (stopping) {
            return;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        // The disk work runs unlocked so that main-thread calls need not wait for it. Save reads
        // only its job, downloadsFolder and io, which stay unchanged while the worker runs.
        lock.unlock();
        const Report report = Save(job);
        lock.lock();
        if (job.held && job.holdGeneration == releaseGeneration) {
            heldReports.push_back(report);
        } else {
            PostLocked(report);
        }
        // Counted only after the report is posted or kept, under the same lock, so a woken waiter
        // finds it in place.
        ++finished;
        workFinished.notify_all();
    }
}

DesktopGamePlugin::Report DesktopGamePlugin::Save(const Job& job) const {
    if (job.failText) {
        return {false, *job.failText};
    }
    const fs::path source(job.call.path);
    if (!source.is_absolute()) {
        return {false, "ApplyMod: the file path is not absolute: " +
                           Engine::PrintableFileName(job.call.path)};
    }
    // An empty save name keeps the file's own name, which must then pass the same test.
    const std::string saveName =
        job.call.saveName.empty() ? source.filename().string() : job.call.saveName;
    if (!Engine::IsPlainFileName(saveName)) {
        return {false, "ApplyMod: the save name \"" + Engine::PrintableFileName(saveName) +
                           "\" is not a plain file name (no folders, \".\", \"..\" or control "
                           "characters)"};
    }
    try {
        MakeDownloadsFolder();
        const SavedFile saved =
            CopyToNewFile(settings.io, source, settings.downloadsFolder / CleanFileName(saveName));
        if (saved.unconfirmed) {
            // The whole file is in the folder: a save, whatever a power cut might still undo.
            log.Warning(
                "Saved " + saved.path.string() +
                ", but the disk did not confirm that it is kept: " + saved.unconfirmed->what());
        }
        // The success text is the path written, which may differ from the save name.
        return {true, saved.path.string()};
    } catch (const Engine::FileError& e) {
        return {false, ErrorReport(e)};
    }
}

// The folder the saves go to, made when missing. What stands in its way is named as the user
// would see it: a file there is not a folder, and a link that leads nowhere is a missing one
// (mkdir only says that the name exists).
void DesktopGamePlugin::MakeDownloadsFolder() const {
    const fs::path& folder = settings.downloadsFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) {
        return;
    }
    std::error_code ignored;
    if (error.value() == EEXIST && fs::is_symlink(folder, ignored) &&
        !fs::exists(folder, ignored)) {
        throw Engine::FileError("Cannot create the folder", folder, ENOENT,
                                "it is a link to a folder that does not exist");
    }
    throw Engine::FileError("Cannot create the folder", folder,
                            error.value() == EEXIST ? ENOTDIR : error.value());
}

// The report's text carries the cause by its errno name, the way a phone's plug-in passes an
// IOException's text ("... EACCES (Permission denied)"), so that the app can tell the user
// why (Engine::LastErrnoNamedIn) through the one string the callback takes.
std::string DesktopGamePlugin::ErrorReport(const Engine::FileError& failure) {
    std::string text = "ApplyMod: " + std::string(failure.what());
    if (const std::string_view name = Engine::ErrnoName(failure.ErrorNumber()); !name.empty()) {
        text += " (" + std::string(name) + ")";
    }
    return text;
}

void DesktopGamePlugin::PostLocked(const Report& report) {
    if (!callbacks) {
        log.Warning(std::string(ClassName) + ": no callbacks registered; report dropped: " +
                    (report.success ? std::string("onSuccess") : "onError " + report.message));
        return;
    }
    dispatcher.Enqueue([proxy = callbacks, report] {
        if (report.success && proxy->Implements("onSuccess", 1)) {
            proxy->Invoke("onSuccess", {report.message});
        } else if (report.success) {
            proxy->Invoke("onSuccess", {});
        } else {
            proxy->Invoke("onError", {report.message});
        }
    });
}

}  // namespace Larkspur::Platform::Sim
