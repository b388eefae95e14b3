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

// What the window would draw over the app: a badge too long for its box, and two labels that
// meet.
struct OverlayWithFaults final : OverlayTexts {
    bool faults = true;
    std::vector<OverlayTextProblem> FitProblems() override {
        using Kind = Engine::TextFitProblem::Kind;
        if (!faults) {
            return {};
        }
        return {{Kind::RunsOut, "PUBLICITÉ TEST", {}, {24, 45, 160, 60}, {14, 50, 180, 50}},
                {Kind::Overlaps, "Pas maintenant", "Envoyer", {400, 30, 12, 40}, {}}};
    }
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
        world.overlayTexts = &overlay;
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
    OverlayWithFaults overlay;
    std::ostringstream out;
    std::unique_ptr<Console> console;
    Engine::RichText* title = nullptr;
};

TEST_F(ConsoleExpectFits, HoldsWhenEveryTextFits) {
    overlay.faults = false;
    EXPECT_EQ(Run("expect fits /Canvas"), "");
}

TEST_F(ConsoleExpectFits, NamesTheLanguageTheScreenTheTextsAndHowFar) {
    overlay.faults = false;
    title->SetText("Champignons lumineux");  // 400 units: "lumineux" wraps onto the summary
    EXPECT_EQ(Run("expect fits /Canvas"),
              "in the language \"fr\", 2 text problems:\n"
              "  /Canvas/Menu: /Canvas/Menu/Title \"Champignons lumineux\" runs out of its box "
              "(300.0 x 50.0) by 50.0 below\n"
              "  /Canvas/Menu: /Canvas/Menu/Title \"Champignons lumineux\" runs into "
              "/Canvas/Menu/Summary \"Des blocs\" over 160.0 x 50.0");
    EXPECT_EQ(Run("expect fits /Canvas/Menu/Summary"), "") << "only the subtree is checked";
}

// The overlays lie over every canvas: checking a canvas checks them, checking a screen on it
// does not.
TEST_F(ConsoleExpectFits, ACanvasIsCheckedWithWhatIsDrawnOverIt) {
    EXPECT_EQ(Run("expect fits /Canvas"),
              "in the language \"fr\", 2 text problems:\n"
              "  over the app: \"PUBLICITÉ TEST\" runs out of its box (160.0 x 60.0) by 10.0 left, "
              "10.0 right\n"
              "  over the app: \"Pas maintenant\" runs into \"Envoyer\" over 12.0 x 40.0");
    EXPECT_EQ(Run("expect fits /Canvas/Menu"), "");
}

}  // namespace
}  // namespace Larkspur::Platform::Console
