#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <SDL.h>
#include "app/register_app_components.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "platform/console/console_target.h"
#include "platform/desktop/app_window.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/window_overlays.h"
#include "tests/support/console_line.h"

namespace Larkspur::Platform::Desktop {
namespace {

// The app's own scene in the window, driven only by clicks at positions on the window: what
// a user does, hit-tested by the window's input path rather than pressed by name.
class WindowWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path assets = std::string(LARKSPUR_BINARY_DIR) + "/assets";
        ASSERT_TRUE(std::filesystem::exists(assets / "scene.json"))
            << "the packaged assets are not built in " << assets;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        AppOptions options;
        options.assetsDir = assets.string();
        app = std::make_unique<DesktopApp>(options, DesktopApp::Mode::Script,
                                           DesktopWindowSettings{true, true});
        app->GetRuntime().GetLog().SetEchoToStderr(false);
        app->LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& store) {
            RegisterAppComponents(registry);
            RegisterAppAssetKinds(store);
        });
        console = std::make_unique<Console::Console>(app->World(), out);
    }

    // Each step says what went wrong, and the test stops at the first that fails:
    // ASSERT_TRUE(Run("...")).

    // Runs a console command.
    ::testing::AssertionResult Run(const std::string& line) {
        if (const std::string found = Console::Testing::RunLine(*console, line); !found.empty()) {
            return ::testing::AssertionFailure() << line << ": " << found;
        }
        return ::testing::AssertionSuccess();
    }

    // Clicks the window at the centre of the part of the target's rectangle that shows.
    ::testing::AssertionResult ClickOn(const std::string& word) {
        std::string error;
        const auto target = Console::ParseTarget(word, error);
        const auto found = target ? Console::ResolveTarget(app->GetRuntime().Root(), *target, error,
                                                           &app->GetRuntime())
                                  : std::nullopt;
        if (!found) {
            return ::testing::AssertionFailure() << word << ": " << error;
        }
        if (!found->object->ActiveInHierarchy()) {
            return ::testing::AssertionFailure() << word << " is not shown";
        }
        Engine::Rect r = found->object->GetComponent<Engine::RectTransform>()->WorldRect();
        // A user clicks above the banner's place, where nothing of it can be in the way.
        const float top = WindowOverlays::LayOut(app->GetScreen()).banner.YMax();
        if (r.y < top) {
            r.height -= top - r.y;
            r.y = top;
        }
        if (r.height <= 2) {
            return ::testing::AssertionFailure() << word << " is hidden by the banner";
        }
        const Engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        Engine::Graphic* hit = Engine::RaycastTopmost(app->GetRuntime().Root(), centre);
        if (hit == nullptr || !(&hit->Object() == found->object ||
                                hit->Object().Path().starts_with(found->object->Path()))) {
            return ::testing::AssertionFailure()
                   << word << " is covered by "
                   << (hit != nullptr ? hit->Object().Path() : "nothing");
        }
        ClickAt(centre);
        return ::testing::AssertionSuccess();
    }

    void ClickAt(Engine::Vector2 p) {
        const PhoneViewport& viewport = app->Window().Viewport();
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = viewport.x + static_cast<int>(p.x);
            event.button.y = viewport.y + viewport.height - static_cast<int>(p.y);
            SDL_PushEvent(&event);
        }
        app->GetRuntime().RunFrames(1);
    }

    void CloseAdByItsButton() {
        const auto layout = WindowOverlays::LayOut(app->GetScreen());
        ClickAt({layout.adClose.x + layout.adClose.width / 2,
                 layout.adClose.y + layout.adClose.height / 2});
    }

    std::unique_ptr<DesktopApp> app;
    std::ostringstream out;
    std::unique_ptr<Console::Console> console;
};

TEST_F(WindowWalkTest, AnInstallByClicksOnTheWindowReachesTheGame) {
    // The launch: the app-open ad comes up over the main menu; its own close button ends it.
    ASSERT_TRUE(Run("wait 8"));
    ASSERT_TRUE(Run("expect active MainMenuView"));
    ASSERT_TRUE(Run("expect ad appopen"));
    CloseAdByItsButton();
    ASSERT_TRUE(Run("frames 2"));
    ASSERT_TRUE(Run("expect noad"));
    ASSERT_TRUE(Run("expect banner shown"));
    // Draws of 1 keep the chance interstitials away on the way to the description.
    ASSERT_TRUE(Run("random 1"));
    ASSERT_TRUE(ClickOn("MainMenuView.modsButton"));
    ASSERT_TRUE(Run("wait 1"));
    ASSERT_TRUE(Run("random 1"));
    ASSERT_TRUE(ClickOn("ModSelectScrollViewItem[0].descriptionButton"));
    ASSERT_TRUE(Run("wait 1"));
    ASSERT_TRUE(Run("expect active AppDescriptionScreenView[0]"));
    ASSERT_TRUE(ClickOn("AppDescriptionScreenView[0].installButton"));
    ASSERT_TRUE(Run("wait 1"));
    ASSERT_TRUE(ClickOn("WatchAdScreenView.yesButton"));
    ASSERT_TRUE(Run("wait 1"));
    // The window's own reward needs the countdown, timed by a user; the console grants it.
    ASSERT_TRUE(Run("expect ad rewarded"));
    ASSERT_TRUE(Run("ads reward"));
    ASSERT_TRUE(Run("wait 7"));
    ASSERT_TRUE(Run("expect active InstallScreenView"));
    ASSERT_TRUE(ClickOn("InstallScreenView.installModButton"));
    ASSERT_TRUE(Run("wait 1"));
    ASSERT_TRUE(Run("expect opened addons/*"));
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
