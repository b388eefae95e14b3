#include "platform/console/catalogue_commands.h"

#include <chrono>
#include <thread>

#include "engine/injection/container.h"
#include "engine/runtime/runtime.h"
#include "engine/services/online_catalogue_control.h"

namespace Larkspur::Platform::Console {

namespace {

// `catalogue wait` talks to a real server: it runs frames until the catalogue has settled,
// for at most this long in real time (the virtual clock would not bound it).
constexpr auto WaitLimit = std::chrono::seconds(20);

// Runs frames until `done` holds, at least one (so that what the first frame starts has
// begun), for at most WaitLimit; false when the limit passed first.
bool RunFramesUntil(const std::function<void()>& runFrame, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
    do {
        runFrame();
        if (done()) {
            return true;
        }
        // The transfer runs on its own thread; a frame need not spin meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

std::string PicturesNow(const Engine::OnlineCatalogueControl& control) {
    return std::to_string(control.PicturesDownloading()) + " pictures downloading and " +
           std::to_string(control.PicturesWaiting()) + " waiting";
}

}  // namespace

std::optional<std::string> RunCatalogueCommand(const Command& command, Engine::Runtime& runtime,
                                               const std::function<void()>& runFrame) {
    auto* control = runtime.Services().TryResolve<Engine::OnlineCatalogueControl>();
    if (control == nullptr) {
        return "no online catalogue in this scene";
    }
    switch (command.kind) {
        case Command::Kind::CatalogueHold:
            control->SetHeld(true);
            return std::nullopt;
        case Command::Kind::CatalogueRelease:
            control->SetHeld(false);
            return std::nullopt;
        case Command::Kind::CatalogueWait:
            if (RunFramesUntil(runFrame, [control] { return control->Settled(); })) {
                return std::nullopt;
            }
            return "the online catalogue still busy after 20 s (" +
                   std::to_string(control->ModCount()) + " mods so far)";
        case Command::Kind::DownloadWait:
            if (RunFramesUntil(runFrame, [control] { return !control->Downloading(); })) {
                return std::nullopt;
            }
            return std::string("an add-on still downloading after 20 s");
        case Command::Kind::DownloadReach: {
            const float wanted = static_cast<float>(command.count) / 100.0f;
            if (RunFramesUntil(runFrame, [control, wanted] {
                    return control->Downloading() && control->DownloadProgress() >= wanted;
                })) {
                return std::nullopt;
            }
            return "the add-on download at " +
                   std::to_string(static_cast<int>(control->DownloadProgress() * 100.0f)) +
                   " % after 20 s";
        }
        case Command::Kind::PicturesWait:
            if (RunFramesUntil(runFrame, [control] {
                    return control->PicturesDownloading() + control->PicturesWaiting() == 0;
                })) {
                return std::nullopt;
            }
            return PicturesNow(*control) + " after 20 s";
        case Command::Kind::ExpectMods:
            if (control->ModCount() != static_cast<std::size_t>(command.count)) {
                return std::to_string(control->ModCount()) + " mods";
            }
            return std::nullopt;
        case Command::Kind::ExpectPictures:
            if (control->PicturesDownloading() != static_cast<std::size_t>(command.values[0]) ||
                control->PicturesWaiting() != static_cast<std::size_t>(command.values[1])) {
                return PicturesNow(*control);
            }
            return std::nullopt;
        default:
            return "a command that is not the catalogue's";
    }
}

}  // namespace Larkspur::Platform::Console
