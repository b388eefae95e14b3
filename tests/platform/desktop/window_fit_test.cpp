#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/register_app_components.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/screen.h"
#include "platform/desktop/app_window.h"
#include "platform/desktop/desktop_app.h"
#include "tests/platform/desktop/x_server.h"
#include "tests/support/scoped_environment.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Testing::RunProgram;

struct FitCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    int dpi;  // 0: Xvfb's own
    int width;
    int height;
};

// The app's window on a real X server of a given size and density, as the X server places
// and shows it: the whole window lies on the screen, at the desktop's scale.
class WindowFit : public testing::TestWithParam<FitCase> {};

int ShellValue(const std::string& text, const std::string& name) {
    const auto at = text.find(name + "=");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + name.size() + 1));
}

TEST_P(WindowFit, TheWholeWindowShowsOnTheScreenAtTheDesktopsScale) {
    const FitCase& c = GetParam();
    Testing::XServer server(c.screenWidth, c.screenHeight, c.dpi);
    Engine::Testing::ScopedEnvironment environment;
    environment.Set("DISPLAY", server.Display());
    environment.Set("SDL_VIDEODRIVER", "x11");
    environment.Unset("GDK_SCALE");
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
    app.reset();  // leaves the X server before it goes
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFit,
                         testing::Values(
                             // 600 rows: the phone shrinks to leave room for a title bar above it.
                             FitCase{"SmallScreen", 1024, 600, 0, 315, 560},
                             // 192 dots per inch: twice the phone's size at 96.
                             FitCase{"DoubleDensity", 1280, 1800, 192, 900, 1600}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace Larkspur::Platform::Desktop
