#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/services/java_bridge.h"
#include "platform/desktop/desktop_app.h"
#include "platform/sim/game_plugin/desktop_game_plugin.h"
#include "tests/support/recording_callback.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Desktop {
namespace {

// The system's file calls, except that a write off the main thread (the plug-in's save)
// waits at a gate until the test opens it: a save as slow as the test wants.
class SaveGate {
public:
    [[nodiscard]] FileIo Io() {
        FileIo io = FileIo::System();
        const FileIo system = FileIo::System();
        io.write = [this, system](int fd, const void* buffer, size_t size) {
            Pass();
            return system.write(fd, buffer, size);
        };
        io.copyRange = [this, system](int from, int to, size_t size) {
            Pass();
            return system.copyRange(from, to, size);
        };
        return io;
    }
    // True once a save is waiting at the gate (at most ten seconds: a bound, not a measure).
    bool WaitForSave() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return waiting; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }

private:
    void Pass() {
        if (std::this_thread::get_id() == mainThread) {
            return;
        }
        std::unique_lock lock(mutex);
        waiting = true;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    bool open = false;
};

// The window's frames go on while the game plug-in saves an add-on: a large file takes its
// time, and the saving popup must keep moving meanwhile. The report arrives in a later frame.
TEST(WindowSave, FramesRunWhileThePluginsSaveIsUnderWayAndItsReportComesAfter) {
    Engine::Testing::ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "dummy");
    environment.Set("SDL_AUDIODRIVER", "dummy");
    const Engine::Testing::TempFolder temp;
    AppOptions options;
    options.dataDir = (temp.Path() / "data").string();
    options.downloadsDir = (temp.Path() / "downloads").string();
    options.assetsDir = std::string(LARKSPUR_SOURCE_DIR) + "/assets";
    options.gameInstalled = true;
    options.locale = "en";
    SaveGate gate;
    DesktopApp app(options, DesktopApp::Mode::Window, DesktopWindowSettings{true, true}, gate.Io());
    // Opened before the app goes on every path, so that its end never waits for a held save.
    const std::unique_ptr<SaveGate, void (*)(SaveGate*)> opener(&gate,
                                                                [](SaveGate* g) { g->Open(); });
    Engine::Runtime& runtime = app.GetRuntime();
    runtime.GetLog().SetEchoToStderr(false);

    auto& bridge = runtime.Services().Resolve<Engine::JavaBridge>();
    Engine::JavaObject plugin = bridge.NewObject(Sim::DesktopGamePlugin::ClassName);
    plugin.CallStatic("Init", {bridge.FindClass(Engine::JavaPlayerClassName)
                                   .GetStaticObject(Engine::JavaCurrentActivityField)});
    const auto callback = std::make_shared<Engine::Testing::RecordingCallback>();
    plugin.CallStatic("SetCallbacks", {callback});
    const auto source = temp.Path() / "castle.mcaddon";
    Engine::Testing::TempFolder::Write(source, "castle bytes");

    plugin.CallStatic("ApplyMod", {source.string(), "Castle.mcaddon", "app.provider"});
    ASSERT_TRUE(gate.WaitForSave());
    const std::int64_t before = runtime.GetTime().FrameCount();
    runtime.RunFrames(5);
    EXPECT_EQ(runtime.GetTime().FrameCount(), before + 5);
    EXPECT_EQ(callback->Count(), 0u) << "no report while the save is under way";

    gate.Open();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (callback->Count() == 0 && std::chrono::steady_clock::now() < deadline) {
        runtime.RunFrame();
        std::this_thread::yield();
    }
    ASSERT_EQ(callback->Count(), 1u);
    EXPECT_TRUE(callback->Reports()[0].success);
    EXPECT_EQ(callback->Reports()[0].thread, std::this_thread::get_id());
    EXPECT_EQ(Engine::Testing::TempFolder::Read(temp.Path() / "downloads" / "Castle.mcaddon"),
              "castle bytes");
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
