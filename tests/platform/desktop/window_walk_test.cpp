#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <SDL.h>
#include "app/register_app_components.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "platform/desktop/app_window.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/window_overlays.h"
#include "platform/headless/console_parser.h"
#include "platform/headless/console_target.h"
#include "platform/sim/sim_ad_network.h"

namespace Larkspur::Platform::Desktop {
namespace {

// The app's own scene in the window, driven only by clicks at positions on the window: what
// a user does, hit-tested by the window's input path rather than pressed by name.
class WindowWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path assets = std::string(LARKSPUR_BINARY_DIR) + "/assets";
        if (!std::filesystem::exists(assets / "scene.json")) {
            GTEST_SKIP() << "the packaged assets are not built";
        }
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        HeadlessOptions options;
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

    // Runs a console command; fails the test with what the console found.
    void Run(const std::string& line) {
        std::string error;
        const auto command = Console::ParseCommand(line, error);
        ASSERT_TRUE(command) << line << ": " << error;
        const auto failure = console->Execute(*command);
        ASSERT_FALSE(failure) << line << ": " << failure->found;
    }

    // Clicks the window at the centre of the target's rectangle.
    void ClickOn(const std::string& word) {
        std::string error;
        const auto target = Console::ParseTarget(word, error);
        ASSERT_TRUE(target) << error;
        const auto found = Console::ResolveTarget(app->GetRuntime().Root(), *target, error);
        ASSERT_TRUE(found) << error;
        Engine::Rect r = found->object->GetComponent<Engine::RectTransform>()->WorldRect();
        ASSERT_TRUE(found->object->ActiveInHierarchy()) << word << " is not shown";
        // A user clicks the part that shows above the banner.
        const SimAdStatus ads = app->Ads().Status();
        if (ads.bannerRequest == BannerRequest::Shown && ads.bannerLoaded) {
            const float top = WindowOverlays::LayOut(app->GetScreen()).banner.YMax();
            if (r.y < top) {
                r.height -= top - r.y;
                r.y = top;
            }
            ASSERT_GT(r.height, 2) << word << " is hidden by the banner";
        }
        const Engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        Engine::Graphic* hit = Engine::RaycastTopmost(app->GetRuntime().Root(), centre);
        EXPECT_TRUE(hit != nullptr && (&hit->Object() == found->object ||
                                       hit->Object().Path().starts_with(found->object->Path())))
            << word << " is covered by " << (hit != nullptr ? hit->Object().Path() : "nothing");
        ClickAt(centre);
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
    Run("wait 8");
    Run("expect active MainMenuView");
    if (app->Ads().AdUp()) {
        CloseAdByItsButton();
        Run("frames 2");
    }
    Run("expect noad");
    Run("random 1");
    ClickOn("MainMenuView.modsButton");
    Run("wait 1");
    Run("random 1");
    ClickOn("ModSelectScrollViewItem[0].descriptionButton");
    Run("wait 1");
    Run("expect active AppDescriptionScreenView[0]");
    ClickOn("AppDescriptionScreenView[0].installButton");
    Run("wait 1");
    ClickOn("WatchAdScreenView.yesButton");
    Run("wait 1");
    if (app->Ads().AdUp() == Engine::AdFormat::Rewarded) {
        Run("ads reward");  // the window's own reward needs the countdown, timed by a user
    }
    Run("wait 7");
    Run("expect active InstallScreenView");
    ClickOn("InstallScreenView.installModButton");
    Run("wait 1");
    Run("expect opened addons/*");
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
