/*
 * Builds a small scene and a console around it, so tests can run console lines against known
 * objects and check the effect. Run passes a line to the console, which reaches the runtime, the
 * clock, the simulated ads and the recording openers through the ConsoleWorld that World fills in.
 * Effects are seen in three places: clickFrames for button clicks, the runtime log for input and
 * pause, and the out stream handed to the console. The constructor starts the scene, so a test can
 * call Run at once.
 */
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text.h"
#include "platform/console/console.h"
#include "platform/console/engine_controls.h"
#include "platform/console/recording_openers.h"
#include "platform/sim/sim_ad_frame_hook.h"
#include "platform/sim/sim_ad_network.h"
#include "tests/support/console_line.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Console::Testing {

// A screen view with references of every kind a target can follow.
class MenuView : public Engine::Component {
public:
    Engine::Button* playButton = nullptr;
    Engine::RichText* title = nullptr;
    Engine::SceneObject* panel = nullptr;
    // Never assigned by the scene, so tests have a reference that has a name but leads nowhere.
    Engine::Button* unset = nullptr;
    std::vector<Engine::Button*> items;

    // Lists each reference under its name, after those of the base. A new member must be added
    // here as well, or reflection will not report it.
    void Reflect(Engine::Reflector& r) override {
        Component::Reflect(r);
        r.Field("playButton", playButton);
        r.Field("title", title);
        r.Field("panel", panel);
        r.Field("unset", unset);
        r.Field("items", items);
    }
};

// A list item: several of them, one on an inactive object.
class ItemView : public Engine::Component {
public:
    // Stays null on the second Item of the list, which is the case of an item without a button.
    Engine::Button* button = nullptr;
    void Reflect(Engine::Reflector& r) override {
        Component::Reflect(r);
        r.Field("button", button);
    }
};

// Writes what reaches the app, with the frame it reached it in.
class InputWatcher : public Engine::Component {
protected:
    // Leaves one line per frame in which the key is reported down, for example "escape at frame
    // 12", so a test can check the timing of the key.
    void Update() override {
        if (GetRuntime().GetInput().GetKeyDown(Engine::Key::Escape)) {
            GetRuntime().GetLog().Info("escape at frame " + FrameText());
        }
    }
    // Both directions share one form: "paused at frame 5", later "resumed at frame 8".
    void OnApplicationPause(bool paused) override {
        GetRuntime().GetLog().Info(std::string(paused ? "paused" : "resumed") + " at frame " +
                                   FrameText());
    }

private:
    std::string FrameText() const { return std::to_string(GetRuntime().GetTime().FrameCount()); }
};

// The tiny scene, on the virtual clock, with the console around it:
//   /Canvas/Menu              MenuView, InputWatcher
//   /Canvas/Menu/Play         Button, RichText "Play"
//   /Canvas/Menu/Title        RichText "<b>Hello</b>"
//   /Canvas/Menu/Locked       Button (not interactable)
//   /Canvas/Menu/Panel        (no components)
//   /Canvas/Hidden            inactive
//   /Canvas/Hidden/Item       ItemView -> its Button
//   /Canvas/List/Item         ItemView -> Play       (two siblings named Item)
//   /Canvas/List/Item         ItemView (button unset)
class ConsoleScene : public Engine::Testing::RuntimeFixture {
protected:
    // The order matters: objects first, then the ad network and its frame hook, then the scene
    // start, and last the console, which needs the finished world.
    ConsoleScene() {
        Engine::SceneObject& canvas = Root().CreateChild("Canvas");
        Engine::SceneObject& menu = canvas.CreateChild("Menu");
        view = &menu.AddComponent<MenuView>();
        menu.AddComponent<InputWatcher>();
        Engine::SceneObject& play = menu.CreateChild("Play");
        playButton = &play.AddComponent<Engine::Button>();
        play.AddComponent<Engine::RichText>().SetText("Play");
        Engine::SceneObject& title = menu.CreateChild("Title");
        title.AddComponent<Engine::RichText>().SetText("<b>Hello</b>");
        Engine::SceneObject& locked = menu.CreateChild("Locked");
        lockedButton = &locked.AddComponent<Engine::Button>();
        // Gives the tests a button that exists and can be found but does not accept input.
        lockedButton->SetInteractable(false);
        Engine::SceneObject& panel = menu.CreateChild("Panel");

        hidden = &canvas.CreateChild("Hidden");
        // Only the parent is switched off. The Item below keeps its own active flag and is
        // inactive through the hierarchy.
        hidden->SetActive(false);
        Engine::SceneObject& hiddenItem = hidden->CreateChild("Item");
        hiddenButton = &hiddenItem.AddComponent<Engine::Button>();
        hiddenItem.AddComponent<ItemView>().button = hiddenButton;
        Engine::SceneObject& list = canvas.CreateChild("List");
        // Two siblings share a name on purpose, so their path alone does not tell them apart; one
        // has a button and the other has none.
        list.CreateChild("Item").AddComponent<ItemView>().button = playButton;
        list.CreateChild("Item").AddComponent<ItemView>();

        view->playButton = playButton;
        view->title = title.GetComponent<Engine::RichText>();
        view->panel = &panel;
        // Play is items[0] and Locked is items[1]. Play can thus be reached through playButton,
        // through items and through the first list Item.
        view->items = {playButton, lockedButton};

        // The sign tells the buttons apart: in frame 4 a click on Play adds 4 and one on the
        // hidden button adds -4.
        playButton->OnClick().AddListener([this] { clickFrames.push_back(Frame()); });
        hiddenButton->OnClick().AddListener([this] { clickFrames.push_back(-Frame()); });

        ads = std::make_unique<SimAdNetwork>(runtime.Dispatcher(), SimAdSettings{},
                                             &runtime.GetLog());
        // Attached before the scene starts, so the ad network takes part from the first frame on.
        AttachToFrames(runtime, *ads);
        runtime.StartScene();
        // Created last because World copies the pointer held in ads, which is null until the
        // network exists.
        console = std::make_unique<Console>(World(), out);
    }

    // Collects pointers to the fixture's own members, so the result must not be used after the
    // fixture is gone. The preferences file lies inside the data folder.
    ConsoleWorld World() {
        ConsoleWorld world;
        world.runtime = &runtime;
        world.clock = &clock;
        world.dataFolder = data.Path();
        world.preferencesFile = data / "preferences.txt";
        world.controls = &controls;
        world.ads = ads.get();
        world.fileOpener = &fileOpener;
        world.urlOpener = &urlOpener;
        return world;
    }

    // Parses and runs one line; returns what was found instead, or "" when it held.
    std::string Run(const std::string& line) { return RunLine(*console, line); }

    Engine::Testing::TempFolder data;
    EngineControls controls;
    RecordingFileOpener fileOpener;
    RecordingUrlOpener urlOpener;
    std::unique_ptr<SimAdNetwork> ads;
    std::ostringstream out;
    // Declared after everything its world and output refer to, so it is destroyed before them.
    std::unique_ptr<Console> console;

    // Borrowed pointers into the scene, set by the constructor.
    MenuView* view = nullptr;
    Engine::Button* playButton = nullptr;
    Engine::Button* lockedButton = nullptr;
    Engine::Button* hiddenButton = nullptr;
    Engine::SceneObject* hidden = nullptr;
    std::vector<std::int64_t> clickFrames;  // negative: the hidden button
};

}  // namespace Larkspur::Platform::Console::Testing
