#pragma once

#include <memory>
#include <string>

#include "engine/services/java_bridge.h"
#include "platform/sim/game_plugin/desktop_game_plugin.h"
#include "platform/sim/java/sim_java_bridge.h"
#include "platform/sim/java/sim_player_class.h"
#include "tests/support/file_faults.h"
#include "tests/support/recording_callback.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Sim::Testing {

// A runtime on the virtual clock with the desktop Java bridge, the player class and the
// desktop game plug-in, whose worker the frame loop waits for before each frame, as the
// console does. Source files live in `source/`, saves go to `downloads/`, through `faults`.
class DesktopPluginFixture : public Engine::Testing::RuntimeFixture {
protected:
    DesktopPluginFixture()
        : player(bridge.Register<SimPlayerClass>()),
          plugin(bridge.Register<DesktopGamePlugin>(
              DesktopGamePluginSettings{
                  temp / "downloads", true, {"com.example.installed"}, faults.Io()},
              runtime.Dispatcher(), runtime.GetLog())),
          callback(std::make_shared<Engine::Testing::RecordingCallback>()) {
        runtime.AddHook(Engine::FrameHook::BeforeDispatch, [this] { plugin.WaitUntilIdle(); });
        runtime.StartScene();
    }

    // The plug-in object made and initialized as the game bridge does it.
    Engine::JavaObject MakeReadyPlugin(bool withCallbacks = true) {
        Engine::JavaObject object = bridge.NewObject(DesktopGamePlugin::ClassName);
        Engine::JavaObject activity = bridge.FindClass(Engine::JavaPlayerClassName)
                                          .GetStaticObject(Engine::JavaCurrentActivityField);
        object.CallStatic("Init", {activity});
        if (withCallbacks) {
            object.CallStatic("SetCallbacks", {callback});
        }
        return object;
    }

    std::string Source(const std::string& name, const std::string& contents) {
        const auto path = temp / "source" / name;
        Engine::Testing::TempFolder::Write(path, contents);
        return path.string();
    }
    [[nodiscard]] std::filesystem::path Downloads() const { return temp / "downloads"; }

    // Before the plug-in, whose saves go through it.
    Larkspur::Testing::FileFaults faults;
    Engine::Testing::TempFolder temp;
    SimJavaBridge bridge;
    SimPlayerClass& player;
    DesktopGamePlugin& plugin;
    std::shared_ptr<Engine::Testing::RecordingCallback> callback;
};

}  // namespace Larkspur::Platform::Sim::Testing
