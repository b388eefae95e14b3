#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/time/clock.h"
#include "platform/console/console_backends.h"
#include "platform/console/console_command.h"

namespace Engine {
class RecordingAudioDevice;
}  // namespace Engine

namespace Larkspur::Platform {
class FileFaultSwitch;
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
    // What the window draws over the app, for `expect fits` on a canvas; none: the scene only.
    OverlayTexts* overlayTexts = nullptr;
    AppStateProbe* appState = nullptr;
    Engine::RecordingAudioDevice* audio = nullptr;  // what was played, headless
    FileFaultSwitch* fileFaults = nullptr;          // the app's file calls, for `fault`
    // The log as captured since the host built the runtime, so that lines written while the
    // scene loads count too; none: the console captures from its own construction on.
    Engine::LogCapture* log = nullptr;
    // Blocks until the work the app handed off the main thread (preference writes, copies of
    // add-ons) is done. Every frame the console runs ends with it, so that a script finds the
    // files on the disk after the frame that asked for them, and their outcome reaches the app
    // in the next frame's dispatcher, never in one that depends on the machine's speed.
    std::function<void()> waitForWorkers;
};

// A command that could not be carried out: `found` says what the console found instead.
struct Failure {
    std::string found;
};

// Carries out console commands on a world, one at a time, on the main thread. Commands that
// run frames (frames, wait, click, scroll, key, pause, resume) run them before returning;
// every other command acts at once. `expect log`, `nolog` and `logcount` look at the lines
// written since the last `expect log` held (or since the world's capture began).
// `click` (but for `click TARGET force`) and `scroll` go through the engine's pointer input,
// at the place the control, the link or the point is laid out, as a finger would: they fail
// at once when that place is off the screen, clipped away by a scroll view, or covered by
// something else that would take the pointer there. Between `together` and `end`, the input
// commands queue their input and `end` runs the one frame they all land in.
class Console {
public:
    Console(ConsoleWorld world, std::ostream& out);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Returns the failure, or nullopt when the command held.
    [[nodiscard]] std::optional<Failure> Execute(const Command& command);

    // Fails when the script ends inside `together` (its input would never land).
    [[nodiscard]] std::optional<Failure> Finish() const;

    // The last `count` log lines, oldest first, for dump and failure reports.
    void PrintRecentLog(std::ostream& to, std::size_t count) const;
    [[nodiscard]] const ConsoleWorld& World() const { return world; }

private:
    // console.cpp: the frame every command runs in.
    void RunFrames(std::int64_t count);
    // The frame an input command lands in: the next one, or the one `end` runs.
    void Deliver();
    std::optional<Failure> Together(const Command& command);
    std::optional<Failure> Resolve(const Target& target, Resolved& out) const;
    // The target resolved, with UI controls to ask (and, for input, active in the hierarchy).
    std::optional<Failure> ResolveControl(const Target& target, Resolved& out) const;
    std::optional<Failure> ResolveActive(const Target& target, Resolved& out) const;
    std::optional<Failure> Screenshot(const std::string& file);
    void Dump();

    // console_pointer.cpp
    std::optional<Failure> Click(const Target& target, bool force);
    std::optional<Failure> ClickLink(const Target& target, std::size_t index);
    std::optional<Failure> ClickAt(const Target& target, Engine::Vector2 offset);
    std::optional<Failure> Scroll(const Target& target, std::int64_t notches);
    // Fails unless a finger could put the pointer at `point` on the object: on the screen,
    // inside every mask above it, and with the object or one below it topmost there.
    std::optional<Failure> CheckReachable(Engine::SceneObject& object, Engine::Vector2 point) const;
    // A press and its release at `point`: the click a finger makes there.
    void PressAt(Engine::Vector2 point);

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
    // console_expect_layout.cpp
    std::optional<Failure> ExpectColor(const Target& target, const std::vector<float>& rgba) const;
    std::optional<Failure> ExpectRect(const Target& target, const std::vector<float>& rect) const;
    std::optional<Failure> ExpectPicture(const Target& target, const std::string& pattern) const;
    // Every text shown below the target shows whole and apart from the others; the failure
    // names the language, and each problem its screen and texts.
    std::optional<Failure> ExpectFits(const Target& target) const;

    // console_expect_app.cpp: the app's pages and sounds.
    std::optional<Failure> ExpectPages(const std::vector<std::string>& pages) const;
    std::optional<Failure> ExpectSound(bool click);

    // console_expect_log.cpp
    std::optional<Failure> ExpectLog(const std::string& text, bool present);
    std::optional<Failure> ExpectLogCount(const std::string& text, std::int64_t count) const;

    // console_expect_outside.cpp
    std::optional<Failure> ExpectFile(const std::string& pattern, bool exists) const;
    std::optional<Failure> ExpectPref(const std::string& key,
                                      const std::optional<std::string>& value) const;
    std::optional<Failure> ExpectOpened(const std::string& pattern, bool opened) const;
    std::optional<Failure> ExpectUrl(const std::optional<std::string>& url) const;
    std::optional<Failure> ExpectNotOpenedUrl(const std::string& url) const;
    std::optional<Failure> Fault(const Command& command);

    // console_simulations.cpp
    std::optional<Failure> ExpectBanner(bool shown) const;
    std::optional<Failure> ExpectAd(std::optional<Engine::AdFormat> format) const;
    std::optional<Failure> Ads(const Command& command);
    std::optional<Failure> Plugin(const Command& command);
    std::optional<Failure> ExpectApplyMod(const std::vector<std::string>& arguments) const;
    std::optional<Failure> ExpectSdkCalls(const Command& command) const;
    std::optional<Failure> Review(const Command& command);

    ConsoleWorld world;
    std::ostream& out;
    std::unique_ptr<Engine::LogCapture> ownCapture;  // when the world brings none
    Engine::LogCapture* capture = nullptr;
    std::size_t logMark = 0;    // lines before this one were seen by the last `expect log`
    std::size_t soundMark = 0;  // sounds before this one were seen by the last `expect sound`
    bool together = false;      // between `together` and `end`
};

}  // namespace Larkspur::Platform::Console
