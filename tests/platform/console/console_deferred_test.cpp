#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/loading/scene_loader.h"
#include "engine/register_engine_components.h"
#include "engine/scene/reflect.h"
#include "engine/scene/template_instances.h"
#include "platform/console/console.h"
#include "platform/console/engine_controls.h"
#include "tests/support/console_line.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Console::Testing {
namespace {

// A page per catalogue entry, as the description screens are.
class PageView : public Engine::Component {
public:
    int id = -1;
    Engine::SceneObject* title = nullptr;
    void Reflect(Engine::Reflector& r) override {
        Component::Reflect(r);
        r.Field("id", id);
        r.Field("title", title);
    }
};

// Holds the pages through "/Pages/*".
class PagesView : public Engine::Component {
public:
    Engine::InstanceList<PageView> pages;
    void Reflect(Engine::Reflector& r) override {
        Component::Reflect(r);
        r.Field("pages", pages);
    }
};

// A scene whose pages come from a deferred template, with the console around it, before any
// frame ran.
class ConsoleDeferred : public Engine::Testing::RuntimeFixture {
protected:
    ConsoleDeferred() : assets(folder.Path()) {
        std::string entries;
        for (int i = 0; i < 40; ++i) {
            entries +=
                std::string(i == 0 ? "" : ",") + R"({"title": "Mod )" + std::to_string(i) + "\"}";
        }
        Engine::Testing::TempFolder::Write(folder / "catalogue.json",
                                           "{\"data\": [" + entries + "]}");
        Engine::RegisterEngineComponents(registry);
        registry.Register<PageView>("PageView");
        registry.Register<PagesView>("PagesView");
        Engine::SceneLoader(runtime, registry, assets).LoadText("scene.json", R"({"objects": [
          {"name": "Core", "components": [{"type": "PagesView", "fields": {"pages": ["/Pages/*"]}}]},
          {"name": "Pages", "children": [
            {"template": {"source": "catalogue.json", "list": "data", "deferred": true, "object":
              {"name": "Page{index}", "components": [{"type": "PageView", "fields": {
                 "id": "{index}", "title": "Title"}}],
               "children": [{"name": "Title", "components": [
                 {"type": "RichText", "fields": {"text": "{title}"}}]}]}}}]}]})");
        ConsoleWorld world;
        world.runtime = &runtime;
        world.clock = &clock;
        world.dataFolder = data.Path();
        world.preferencesFile = data / "preferences.txt";
        world.controls = &controls;
        console = std::make_unique<Console>(world, out);
    }

    // Parses and runs one line; returns what was found instead, or "" when it held.
    std::string Run(const std::string& line) { return RunLine(*console, line); }

    Engine::Testing::TempFolder folder;
    Engine::Testing::TempFolder data;
    Engine::ComponentRegistry registry;
    Engine::AssetStore assets;
    EngineControls controls;
    std::ostringstream out;
    std::unique_ptr<Console> console;
};

TEST_F(ConsoleDeferred, AnObjectPathIntoAPageBuildsThatPageAlone) {
    const auto* pages = Root().Find("Pages");
    EXPECT_EQ(Run("frames 3"), "");
    EXPECT_EQ(pages->ChildCount(), 0u);
    EXPECT_EQ(Run("expect text /Pages/Page33/Title Mod 33"), "");
    EXPECT_EQ(Run("expect active /Pages/Page7"), "");
    EXPECT_EQ(Run("expect text /Pages/Page33/Title Mod 33"), "");
    ASSERT_EQ(pages->ChildCount(), 2u);
    EXPECT_EQ(pages->Child(0).GetComponent<PageView>()->id, 7);
    EXPECT_EQ(pages->Child(1).GetComponent<PageView>()->id, 33);
    EXPECT_EQ(Root().Find("Core")->GetComponent<PagesView>()->pages.size(), 40u);
    EXPECT_NE(Run("expect active /Pages/Page40").find("no object named 'Page40' under /Pages"),
              std::string::npos);
    EXPECT_EQ(pages->ChildCount(), 2u);
}

}  // namespace
}  // namespace Larkspur::Platform::Console::Testing
