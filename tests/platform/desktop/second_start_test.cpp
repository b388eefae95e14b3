/*
 * Runs the real program several times against one X server and one session bus, and counts its
 * visible windows with xdotool. The single test is a chain in which each step relies on the state
 * left by the one before: a window appears, is hidden, is brought back by a second start, and is
 * then joined by another. Counts are polled, because windows come and go some time after the
 * action that causes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/desktop/background_program.h"
#include "tests/platform/desktop/x_server.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Testing::Background;
using Testing::RunProgram;

// How many of the app's windows the X server shows, once `expected` show or after 10 s.
std::size_t VisibleWindows(std::size_t expected) {
    std::size_t count = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // xdotool prints one window id per line, so the newlines are the count. If the expected
        // count never comes, the last one seen is returned and shows up in the caller's failure
        // message.
        const auto found =
            RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^Larkspur Mods$"});
        count = static_cast<std::size_t>(std::count(found.out.begin(), found.out.end(), '\n'));
        if (count == expected) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return count;
}

// Real windows on a real X server, with a session bus of their own: a second start brings the
// first window back and ends; `--new-instance` opens another.
TEST(SecondStart, RaisesTheFirstWindowUnlessANewInstanceIsAsked) {
    Testing::XServer server(1024, 900);
    Engine::Testing::TempFolder folder;
    const std::string bus = "unix:path=" + (folder.Path() / "bus").string();
    Background busDaemon(
        {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + bus});
    // The socket file shows that the daemon is listening; a program started earlier would find no
    // bus. The wait is at most 200 * 10 ms, about two seconds.
    for (int attempt = 0; attempt < 200 && !std::filesystem::exists(folder.Path() / "bus");
         ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "bus")) << "dbus-daemon did not start";
    Engine::Testing::ScopedEnvironment environment;
    environment.Set("DISPLAY", server.Display());
    environment.Set("SDL_VIDEODRIVER", "x11");
    environment.Set("DBUS_SESSION_BUS_ADDRESS", bus);
    const std::string program = std::string(LARKSPUR_BINARY_DIR) + "/larkspur";
    const std::string assets = std::string(LARKSPUR_BINARY_DIR) + "/assets";
    // Each start gets a data folder of its own, so the starts cannot find each other through files
    // there.
    const auto start = [&](const std::string& data, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {program, "--assets", assets, "--data-dir",
                                         (folder.Path() / data).string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };

    Background first(start("first"));
    ASSERT_EQ(VisibleWindows(1), 1U);
    const auto found = RunProgram({"xdotool", "search", "--name", "^Larkspur Mods$"});
    const std::string id = found.out.substr(0, found.out.find('\n'));
    // Hiding the window is what gives the next count its meaning: were it still showing, one
    // visible window would prove nothing about the second start.
    ASSERT_EQ(RunProgram({"xdotool", "windowunmap", "--sync", id}).status, 0);
    ASSERT_EQ(VisibleWindows(0), 0U);

    // Run to its end rather than in the background, because its exit status is part of the check.
    const auto second = RunProgram(start("second"));
    EXPECT_EQ(second.status, 0) << "a second start ends at once";
    EXPECT_EQ(VisibleWindows(1), 1U) << "the first window is shown again, and is the only one";
    EXPECT_TRUE(first.Running());

    Background another(start("another", {"--new-instance"}));
    EXPECT_EQ(VisibleWindows(2), 2U) << "--new-instance opens a window of its own";
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
