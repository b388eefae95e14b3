// The program's own window on a real X server, turned with a real wheel: it paints again only
// what a scroll changed, and what the X server then shows is, pixel for pixel, what drawing
// the whole window again shows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/desktop/background_program.h"
#include "tests/platform/desktop/x_server.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Testing::RunProgram;
using Testing::ScreenPicture;
using Testing::ShellValue;

// Window points of the 450x800 window at scale 1.
constexpr int ModsButtonX = 225;
constexpr int ModsButtonY = 233;
constexpr int BackArrowX = 30;  // white on the mod list's header
constexpr int BackArrowY = 35;
constexpr int HeaderBottom = 70;

class WindowRepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<Testing::XServer>(640, 960);
        environment.Set("DISPLAY", server->Display());
        environment.Set("SDL_VIDEODRIVER", "x11");
        environment.Set("SDL_AUDIODRIVER", "dummy");
        // As a user starts it, without the ads that would cover it.
        app = std::make_unique<Testing::Background>(std::vector<std::string>{
            std::string(LARKSPUR_BINARY_DIR) + "/larkspur", "--assets",
            std::string(LARKSPUR_BINARY_DIR) + "/assets", "--data-dir",
            (folder.Path() / "data").string(), "--new-instance", "--ads-fill", "appopen=off",
            "--ads-fill", "interstitial=off"});
        const auto found = RunProgram(
            {"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Larkspur Mods$"});
        ASSERT_EQ(found.status, 0) << "no window (is xdotool installed?)";
        window = found.out.substr(0, found.out.find('\n'));
        const auto geometry = RunProgram({"xdotool", "getwindowgeometry", "--shell", window});
        ASSERT_EQ(geometry.status, 0);
        x = ShellValue(geometry.out, "X");
        y = ShellValue(geometry.out, "Y");
        width = ShellValue(geometry.out, "WIDTH");
        height = ShellValue(geometry.out, "HEIGHT");
        ASSERT_EQ(width, 450) << "the test clicks at the places of the window at scale 1";
    }
    void TearDown() override {
        app.reset();
        server.reset();
    }

    void Xdo(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        ASSERT_EQ(RunProgram(args).status, 0) << args[1];
    }

    // The window's pixels as the X server shows them, once they stop changing (the window
    // draws within a frame or two of an event; five seconds at most).
    std::vector<std::uint8_t> Settled() {
        std::vector<std::uint8_t> last = WindowPixels();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            std::vector<std::uint8_t> now = WindowPixels();
            if (now == last) {
                break;
            }
            last = std::move(now);
        }
        return last;
    }
    std::vector<std::uint8_t> WindowPixels() const {
        const ScreenPicture picture = server->Picture();
        std::vector<std::uint8_t> pixels;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const ScreenPicture::Pixel p = picture.At(x + column, y + row);
                pixels.insert(pixels.end(),
                              {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                               static_cast<std::uint8_t>(p.b)});
            }
        }
        return pixels;
    }
    [[nodiscard]] bool OnModList() const {
        const ScreenPicture::Pixel p = server->Picture().At(x + BackArrowX, y + BackArrowY);
        return p.r > 240 && p.g > 240 && p.b > 240;
    }
    // Rows [from, to) of two pictures of the window are the same.
    bool SameRows(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int from,
                  int to) const {
        const auto row = static_cast<std::size_t>(width) * 3;
        return std::equal(a.begin() + static_cast<long>(row * from),
                          a.begin() + static_cast<long>(row * to),
                          b.begin() + static_cast<long>(row * from));
    }

    Engine::Testing::ScopedEnvironment environment;
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Testing::XServer> server;
    std::unique_ptr<Testing::Background> app;
    std::string window;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

TEST_F(WindowRepaintTest, AScrolledListShowsWhatDrawingTheWholeWindowShows) {
    // The main menu comes after the loading screen's seven seconds.
    Xdo({"mousemove", "--window", window, "--sync", std::to_string(ModsButtonX),
         std::to_string(ModsButtonY)});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!OnModList() && std::chrono::steady_clock::now() < deadline) {
        Xdo({"click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ASSERT_TRUE(OnModList());
    Xdo({"mousemove", "--sync", "0", "0"});
    std::vector<std::uint8_t> before = Settled();
    for (const char* button : {"5", "4"}) {  // down, then back up
        SCOPED_TRACE(button);
        Xdo({"mousemove", "--window", window, "--sync", "225", "560"});
        Xdo({"click", "--repeat", "4", "--delay", "60", button});
        Xdo({"mousemove", "--sync", "0", "0"});  // the pointer's picture hides nothing
        const std::vector<std::uint8_t> scrolled = Settled();
        EXPECT_FALSE(SameRows(before, scrolled, HeaderBottom, height)) << "the list moved";
        EXPECT_TRUE(SameRows(before, scrolled, 0, HeaderBottom)) << "the header did not";
        // Unmapped and mapped again, the window has lost its picture and draws it whole.
        Xdo({"windowunmap", "--sync", window});
        Xdo({"windowmap", "--sync", window});
        const std::vector<std::uint8_t> whole = Settled();
        EXPECT_TRUE(whole == scrolled) << "the repainted list differs from the whole window";
        before = whole;
    }
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
