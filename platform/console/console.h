#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/time/clock.h"
#include "platform/console/console_backends.h"
#include "platform/console/console_command.h"

namespace Larkspur::Platform {
class SimAdNetwork;
class SimReviewService;
class RecordingFileOpener;
class RecordingUrlOpener;
namespace Sim {
class DesktopGamePlugin;
}  // namespace Sim
}  // namespace Larkspur::Platform

namespace Larkspur::Platform::Console {

// What the console drives. The runtime, its virtual clock and the data folder are required;
// a command whose backend is absent fails and says so.
struct ConsoleWorld {
    Engine::Runtime* runtime = nullptr;
    Engine::VirtualClock* clock = nullptr;
    std::filesystem::path dataFolder;
    std::filesystem::path preferencesFile;
    ControlAccess* controls = nullptr;
    SimAdNetwork* ads = nullptr;
    Sim::DesktopGamePlugin* plugin = nullptr;
    SimReviewService* review = nullptr;
    RecordingFileOpener* fileOpener = nullptr;
    RecordingUrlOpener* urlOpener = nullptr;
    FrameCapture* capture = nullptr;
    AppStateProbe* appState = nullptr;
    // The log as captured since the host built the runtime, so that lines written while the
    // scene loads count too; none: the console captures from its own construction on.
    Engine::LogCapture* log = nullptr;
};

// A command that could not be carried out: `found` says what the console found instead.
struct Failure {
    std::string found;
};

// Carries out console commands on a world, one at a time, on the main thread. Commands that
// run frames (frames, wait, click, scroll, key, pause, resume) run them before returning;
// every other command acts at once. `expect log`, `nolog` and `logcount` look at the lines
// written since the last `expect log` held (or since the world's capture began).
// `click TARGET link N` and `scroll` go through the engine's pointer input, at the place the
// link or the target is laid out, and fail at once when something else lies on top there.
class Console {
public:
    Console(ConsoleWorld world, std::ostream& out);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Returns the failure, or nullopt when the command held.
    [[nodiscard]] std::optional<Failure> Execute(const Command& command);

    // The last `count` log lines, oldest first, for dump and failure reports.
    void PrintRecentLog(std::ostream& to, std::size_t count) const;
    [[nodiscard]] const ConsoleWorld& World() const { return world; }

private:
    // console.cpp: the frame every command runs in.
    void RunFrames(std::int64_t count);
    std::optional<Failure> Resolve(const Target& target, Resolved& out) const;
    // The target resolved, with UI controls to ask (and, for input, active in the hierarchy).
    std::optional<Failure> ResolveControl(const Target& target, Resolved& out) const;
    std::optional<Failure> ResolveActive(const Target& target, Resolved& out) const;
    std::optional<Failure> Screenshot(const std::string& file);
    void Dump();

    // console_pointer.cpp
    std::optional<Failure> Click(const Target& target);
    std::optional<Failure> ClickLink(const Target& target, std::size_t index);
    std::optional<Failure> Scroll(const Target& target, std::int64_t notches);
    // Fails unless a pointer at `point` meets the target's object or one below it.
    std::optional<Failure> CheckUncovered(const Engine::SceneObject& object,
                                          Engine::Vector2 point) const;

    // console_expect_controls.cpp
    std::optional<Failure> ExpectActive(const Target& target, bool active) const;
    std::optional<Failure> ExpectText(const Target& target, const std::string& text) const;
    std::optional<Failure> ExpectInteractable(const Target& target, bool interactable) const;
    std::optional<Failure> ExpectToggle(const Target& target, bool on) const;
    std::optional<Failure> ExpectScroll(const Target& target, Command::Place place) const;

    // console_typing.cpp
    std::optional<Failure> Type(const Target& target, const std::string& text, bool composing);
    std::optional<Failure> ExpectCount(const Target& target, std::int64_t count) const;
    std::optional<Failure> ExpectFocus(const Target& target) const;

    // console_expect_log.cpp
    std::optional<Failure> ExpectLog(const std::string& text, bool present);
    std::optional<Failure> ExpectLogCount(const std::string& text, std::int64_t count) const;

    // console_expect_outside.cpp
    std::optional<Failure> ExpectFile(const std::string& pattern, bool exists) const;
    std::optional<Failure> ExpectPref(const std::string& key,
                                      const std::optional<std::string>& value) const;
    std::optional<Failure> ExpectOpened(const std::string& pattern, bool opened) const;
    std::optional<Failure> ExpectUrl(const std::optional<std::string>& url) const;

    // console_simulations.cpp
    std::optional<Failure> ExpectBanner(bool shown) const;
    std::optional<Failure> ExpectAd(std::optional<Engine::AdFormat> format) const;
    std::optional<Failure> Ads(const Command& command);
    std::optional<Failure> Plugin(const Command& command);
    std::optional<Failure> Review(const Command& command);

    ConsoleWorld world;
    std::ostream& out;
    std::unique_ptr<Engine::LogCapture> ownCapture;  // when the world brings none
    Engine::LogCapture* capture = nullptr;
    std::size_t logMark = 0;  // lines before this one were seen by the last `expect log`
};

}  // namespace Larkspur::Platform::Console
