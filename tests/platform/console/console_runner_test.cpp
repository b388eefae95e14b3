/*
 * Runs whole scripts through the console and checks the exit code, the error output and the number
 * of frames that ran. RunScript gets lines already split by ReadScript and refuses a malformed one
 * before it runs anything, while RunInteractive takes its input line by line. Both stop at the
 * first failure.
 */
#include "platform/console/console_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/console_scene.h"

namespace Larkspur::Platform::Console::Testing {
namespace {

class ConsoleRunner : public ConsoleScene {
protected:
    int RunText(const std::string& script) {
        std::istringstream in(script);
        return RunScript(*console, ReadScript(in), "menu.larkspur", errors);
    }
    // Collects the output of each run in a test and is not cleared between runs.
    std::ostringstream errors;
};

TEST_F(ConsoleRunner, AScriptWhoseCommandsAllHoldExitsZero) {
    EXPECT_EQ(
        RunText("# the menu\nframes 2\nclick MenuView.playButton force\n\nexpect active MenuView\n"
                "expect text MenuView.playButton Play\n"),
        ExitPassed);
    EXPECT_EQ(errors.str(), "");
    // Two frames come from the frames command and one from the click.
    EXPECT_EQ(Frame(), 3);
}

TEST_F(ConsoleRunner, TheFirstFailedCommandEndsTheRunWithItsLineTheCommandAndWhatWasFound) {
    runtime.GetLog().Info("menu ready");
    const int code = RunText(
        "frames 2\n"
        "# a comment\n"
        "expect active ItemView[0]\n"
        "frames 100\n");
    EXPECT_EQ(code, ExitFailed);
    EXPECT_EQ(Frame(), 2) << "nothing after the failed command runs";
    const std::string text = errors.str();
    EXPECT_NE(text.find("menu.larkspur:3: expect active ItemView[0]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  found: /Canvas/Hidden/Item is inactive in the hierarchy: "
                        "/Canvas/Hidden is inactive\n"),
              std::string::npos)
        << text;
    // Two frames at 60 a second are 2 / 60 = 0.033 seconds.
    EXPECT_NE(text.find("at frame 2 (0.033 s of game time)"), std::string::npos) << text;
    EXPECT_NE(text.find("[log] menu ready"), std::string::npos) << text;
}

TEST_F(ConsoleRunner, AMalformedLineFailsBeforeAnyFrameRuns) {
    const int code = RunText("frames 5\nclick MenuView.playButton\nwait five\nframes 1\n");
    EXPECT_EQ(code, ExitFailed);
    // The bad line is the third, yet the two good ones before it haven't run either.
    EXPECT_EQ(Frame(), 0);
    EXPECT_TRUE(clickFrames.empty());
    EXPECT_EQ(errors.str(),
              "menu.larkspur:3: wait five\n"
              "  found: expected a number of seconds (seconds, like 1.5), found 'five'\n");
}

TEST_F(ConsoleRunner, StandardInputRunsLineByLineAndStopsAtTheFirstFailure) {
    std::istringstream in("frames 1\nexpect active /Canvas/Nowhere\nframes 10\n");
    const int code = RunInteractive(*console, in, errors, nullptr);
    EXPECT_EQ(code, ExitFailed);
    // The frame of the first line has run, but the ten after the failure haven't.
    EXPECT_EQ(Frame(), 1);
    EXPECT_NE(errors.str().find("<stdin>:2: expect active /Canvas/Nowhere\n  found: no object "
                                "named 'Nowhere' under /Canvas"),
              std::string::npos)
        << errors.str();
}

TEST_F(ConsoleRunner, StandardInputEndsWithZeroAtTheEndOfInput) {
    // Blank lines and comments are skipped here too, and reaching the end of the input without a
    // failure counts as a pass.
    std::istringstream in("frames 1\n\n# done\n");
    EXPECT_EQ(RunInteractive(*console, in, errors, nullptr), ExitPassed);
    EXPECT_EQ(Frame(), 1);
}

}  // namespace
}  // namespace Larkspur::Platform::Console::Testing
