// `expect fits` on a tiny scene with the monospace measurer (at font size 40, 20 units a
// character, 50 a line).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/ui/rich_text.h"
#include "engine/ui/text_language.h"
#include "platform/console/console.h"
#include "platform/console/engine_controls.h"
#include "tests/support/console_line.h"
#include "tests/support/ui_fixture.h"

namespace Larkspur::Platform::Console {
namespace {

class MenuView : public Engine::Component {};

struct French final : Engine::TextLanguage {
    [[nodiscard]] std::string_view TextLanguageCode() const override { return "fr"; }
};

// /Canvas/Menu (a screen: it has a view) holds a title 300 wide and a summary below it.
class ConsoleExpectFits : public Engine::Testing::UiFixture {
protected:
    ConsoleExpectFits() {
        runtime.Services().BindInstance<Engine::TextLanguage>(language);
        Engine::SceneObject& menu = AddBox(canvasObject, "Menu", {0, 0, 1080, 1920});
        menu.AddComponent<MenuView>();
        title = &AddText(menu, "Title", {0, 1000, 300, 50}, "Champignons");
        AddText(menu, "Summary", {0, 950, 300, 50}, "Des blocs");
        runtime.StartScene();
        ConsoleWorld world;
        world.runtime = &runtime;
        world.clock = &clock;
        world.controls = &controls;
        console = std::make_unique<Console>(world, out);
    }

    Engine::RichText& AddText(Engine::SceneObject& parent, std::string name, Engine::Rect at,
                              std::string shown) {
        Engine::SceneObject& object = parent.CreateChild(std::move(name));
        Place(object, at);
        auto& text = object.AddComponent<Engine::RichText>();
        text.SetFontSize(40);
        text.SetText(std::move(shown));
        return text;
    }

    std::string Run(const std::string& line) { return Testing::RunLine(*console, line); }

    French language;
    EngineControls controls;
    std::ostringstream out;
    std::unique_ptr<Console> console;
    Engine::RichText* title = nullptr;
};

TEST_F(ConsoleExpectFits, HoldsWhenEveryTextFits) {
    EXPECT_EQ(Run("expect fits /Canvas"), "");
}

TEST_F(ConsoleExpectFits, NamesTheLanguageTheScreenTheTextsAndHowFar) {
    title->SetText("Champignons lumineux");  // 400 units: "lumineux" wraps onto the summary
    EXPECT_EQ(Run("expect fits /Canvas"),
              "in the language \"fr\", 2 text problems:\n"
              "  /Canvas/Menu: /Canvas/Menu/Title \"Champignons lumineux\" runs out of its box "
              "(300.0 x 50.0) by 50.0 below\n"
              "  /Canvas/Menu: /Canvas/Menu/Title \"Champignons lumineux\" runs into "
              "/Canvas/Menu/Summary \"Des blocs\" over 160.0 x 50.0");
    EXPECT_EQ(Run("expect fits /Canvas/Menu/Summary"), "") << "only the subtree is checked";
}

}  // namespace
}  // namespace Larkspur::Platform::Console
