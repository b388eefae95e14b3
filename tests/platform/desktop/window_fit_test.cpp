#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/register_app_components.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/toggle.h"
#include "platform/desktop/app_window.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/window_overlays.h"
#include "platform/sim/sim_ad_network.h"
#include "tests/platform/desktop/x_server.h"
#include "tests/support/scoped_environment.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Testing::RunProgram;
using Testing::ShellValue;

struct FitCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    int dpi;               // 0: Xvfb's own
    const char* gdkScale;  // the desktop's GDK_SCALE, or null
    int width;
    int height;
};

// The app's window on a real X server of a given size and density, as the X server places
// and shows it: the whole window lies on the screen, at the desktop's scale, and real clicks
// reach its top and its bottom.
class WindowFit : public testing::TestWithParam<FitCase> {};

// The toggle of the object named `parent`, anywhere below `object`.
Engine::Toggle* FindToggle(Engine::SceneObject& object, const std::string& parent) {
    for (const auto& child : object.Children()) {
        if (object.Name() == parent) {
            if (auto* toggle = child->GetComponent<Engine::Toggle>(); toggle != nullptr) {
                return toggle;
            }
        }
        if (auto* found = FindToggle(*child, parent); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

TEST_P(WindowFit, TheWholeWindowShowsOnTheScreenAtTheDesktopsScale) {
    const FitCase& c = GetParam();
    Testing::XServer server(c.screenWidth, c.screenHeight, c.dpi);
    Engine::Testing::ScopedEnvironment environment;
    environment.Set("DISPLAY", server.Display());
    environment.Set("SDL_VIDEODRIVER", "x11");
    if (c.gdkScale != nullptr) {
        environment.Set("GDK_SCALE", c.gdkScale);
    } else {
        environment.Unset("GDK_SCALE");
    }
    AppOptions options;
    options.assetsDir = std::string(LARKSPUR_BINARY_DIR) + "/assets";
    auto app = std::make_unique<DesktopApp>(options, DesktopApp::Mode::Script,
                                            DesktopWindowSettings{false, true});
    app->GetRuntime().GetLog().SetEchoToStderr(false);
    app->LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& store) {
        RegisterAppComponents(registry);
        RegisterAppAssetKinds(store);
    });
    app->GetRuntime().RunFrames(3 * 60);  // the app-open ad is up, with its close button

    const auto found =
        RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Larkspur Mods$"});
    ASSERT_EQ(found.status, 0);
    const std::string id = found.out.substr(0, found.out.find('\n'));
    const auto geometry = RunProgram({"xdotool", "getwindowgeometry", "--shell", id});
    ASSERT_EQ(geometry.status, 0);
    const int x = ShellValue(geometry.out, "X");
    const int y = ShellValue(geometry.out, "Y");
    EXPECT_EQ(ShellValue(geometry.out, "WIDTH"), c.width);
    EXPECT_EQ(ShellValue(geometry.out, "HEIGHT"), c.height);
    EXPECT_GE(y, 0) << "the top is off the screen";
    EXPECT_GE(x, 0);
    EXPECT_LE(y + c.height, c.screenHeight) << "the bottom is off the screen";
    EXPECT_LE(x + c.width, c.screenWidth);
    EXPECT_EQ(app->GetScreen().Height(), c.height) << "the app is laid out at the window's size";

    // The ad's close button in its top corner and the bottom row of the window are on the
    // screen, in the app's colours rather than the X server's black root.
    const Testing::ScreenPicture picture = server.Picture();
    const auto lit = [&](int px, int py) {
        const auto p = picture.At(px, py);
        return p.r + p.g + p.b > 0;
    };
    EXPECT_TRUE(lit(x + c.width / 2, y + c.height - 1)) << "the bottom row shows";
    EXPECT_TRUE(lit(x + c.width / 2, y)) << "the top row shows";

    // A user's clicks: the ad's close button in the top corner closes the ad, and then the
    // sound switch in the menu's lowest row turns the sound off.
    const auto clickAt = [&](const Engine::Rect& screenRect) {
        const Engine::Rect r = app->Window().ToWindow(screenRect);
        const auto px = std::to_string(static_cast<int>(r.x + r.width / 2));
        const auto py = std::to_string(static_cast<int>(r.y + r.height / 2));
        ASSERT_EQ(RunProgram({"xdotool", "mousemove", "--window", id, "--sync", px, py}).status, 0);
        ASSERT_EQ(RunProgram({"xdotool", "click", "1"}).status, 0);
    };
    const auto runUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            app->GetRuntime().RunFrame();
        }
        return done();
    };
    ASSERT_TRUE(app->Ads().AdUp().has_value());
    clickAt(WindowOverlays::LayOut(app->GetScreen()).adClose);
    ASSERT_TRUE(runUntil([&] { return !app->Ads().AdUp(); })) << "the close button took no click";
    app->GetRuntime().RunFrames(5 * 60);  // the loading screen hands over to the menu
    auto* sound = FindToggle(app->GetRuntime().Root(), "SoundRow");
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->IsOn());
    const Engine::Rect row = sound->GetComponent<Engine::RectTransform>()->WorldRect();
    EXPECT_GE(row.y, 0) << "the lowest row is inside the phone";
    clickAt(row);
    EXPECT_TRUE(runUntil([&] { return !sound->IsOn(); })) << "the sound switch took no click";
    app.reset();  // leaves the X server before it goes
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFit,
                         testing::Values(
                             // 600 rows: the phone shrinks to leave room for a title bar above it.
                             FitCase{"SmallScreen", 1024, 600, 0, nullptr, 315, 560},
                             // 192 dots per inch: twice the phone's size at 96.
                             FitCase{"DoubleDensity", 1280, 1800, 192, nullptr, 900, 1600},
                             // The desktop's scale of 2 on a screen of 96 dots per inch.
                             FitCase{"DesktopScaleTwo", 1280, 1800, 96, "2", 900, 1600},
                             // Both: a small screen at 2x still shows the whole window,
                             // below a title bar of twice the height.
                             FitCase{"SmallScreenAtTwice", 1024, 600, 0, "2", 292, 520}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace Larkspur::Platform::Desktop
