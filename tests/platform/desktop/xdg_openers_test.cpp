/*
 * Checks the way from a URL to the desktop's opener program, and the launcher that starts it.
 * XdgUrlOpener either refuses a URL, finds no application for its scheme, or hands it to
 * ProcessLauncher; the result and the log are compared for each outcome. A small shell script
 * takes the opener's place and records its arguments in a file. Programs run as separate
 * processes, so the tests wait for them before reading what they left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/desktop/process_launcher.h"
#include "platform/desktop/xdg_url_opener.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

using Engine::LogLevel;
using Engine::Testing::TempFolder;

// Stands in for xdg-open: writes each argument it gets on a line of its own, so a test sees
// exactly what reached the program.
class XdgOpenersTest : public testing::Test {
protected:
    // Runs after the members are built, so the opener already holds the script's path before the
    // script exists. That is enough, because the file is first needed when a URL is opened. It
    // must also be made executable, or it could not be started.
    XdgOpenersTest() {
        log.SetEchoToStderr(false);
        TempFolder::Write(Program(), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                         Record().string() + "'; done\nexit " + "0\n");
        ::chmod(Program().c_str(), 0755);
    }
    std::filesystem::path Program() const { return folder / "fake-xdg-open"; }
    std::filesystem::path Record() const { return folder / "arguments.txt"; }
    // Waits first, since the script may still be writing when OpenUrl returns. No file means that
    // the program recorded no argument, and gives "".
    std::string Received() {
        launcher.WaitAll();
        return std::filesystem::exists(Record()) ? TempFolder::Read(Record()) : "";
    }

    // Comes first because the initialiser of urls calls Program(), which needs the folder. The log
    // likewise precedes the capture, launcher and opener that are built on it, and is destroyed
    // after them.
    TempFolder folder;
    Engine::Log log;
    Engine::LogCapture capture{log};
    ProcessLauncher launcher{log};
    // The desktop of the test: an application for web links only.
    XdgUrlOpener urls{log, launcher, Program().string(),
                      [](const std::string& scheme) { return scheme == "https"; }};
};

TEST_F(XdgOpenersTest, UrlReachesTheProgramAsOneArgumentUntouched) {
    // Full of characters a shell would act on: substitutions, separators, a redirection and both
    // kinds of quote.
    const std::string url = "https://example.com/p?a=$(touch%20x)&b=`id`;c|d>e'f\"g";
    EXPECT_EQ(urls.OpenUrl(url), Engine::OpenUrlResult::Opened);
    // The script ends each argument with a newline, so a URL split in two would show an extra line
    // break here.
    EXPECT_EQ(Received(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(XdgOpenersTest, RefusedUrlIsNotHandedOverAndWarns) {
    EXPECT_EQ(urls.OpenUrl("javascript:alert(1)"), Engine::OpenUrlResult::Refused);
    // The scheme is fine here; the line break inside the URL is the reason to refuse it. The
    // warning shows it as "?", which keeps the message on one line.
    EXPECT_EQ(urls.OpenUrl("https://example.com/\nnext"), Engine::OpenUrlResult::Refused);
    EXPECT_EQ(Received(), "");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Refused to open URL javascript:alert(1): only absolute"));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "Refused to open URL https://example.com/?next"));
}

// The fixture's desktop knows "https" alone. The scheme is given in capitals and reported as
// x-scheme-handler/mailto, while the URL itself is logged as it was written.
TEST_F(XdgOpenersTest, ASchemeWithoutAnApplicationIsToldWithoutStartingTheProgram) {
    EXPECT_EQ(urls.OpenUrl("MAILTO:privacy@larkspur.app"), Engine::OpenUrlResult::NoApplication);
    EXPECT_EQ(Received(), "");
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        "No application opens URL MAILTO:privacy@larkspur.app (x-scheme-handler/mailto)"));
}

TEST_F(XdgOpenersTest, AnOpenerThatCannotStartIsAStartFailure) {
    // The handler check says yes to all schemes, so the request gets as far as starting the
    // program, and the missing file is what fails.
    XdgUrlOpener missing{log, launcher, (folder / "no-such-opener").string(),
                         [](const std::string&) { return true; }};
    EXPECT_EQ(missing.OpenUrl("https://larkspur.app/"), Engine::OpenUrlResult::StartFailed);
}

// The desktop's own answer, from a desktop built for the test in XDG_DATA_HOME.
TEST(DesktopSchemeTest, AnApplicationRegisteredForASchemeHandlesIt) {
    TempFolder folder;
    TempFolder::Write(folder / "applications" / "mail.desktop",
                      "[Desktop Entry]\nType=Application\nName=Mail\nExec=true %u\n"
                      "MimeType=x-scheme-handler/mailto;\n");
    // The index update-desktop-database writes as a package is installed; GIO reads that.
    TempFolder::Write(folder / "applications" / "mimeinfo.cache",
                      "[MIME Cache]\nx-scheme-handler/mailto=mail.desktop;\n");
    Engine::Testing::ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", folder.Path().string());
    // This folder is never created. Pointing the system-wide paths at it keeps applications
    // installed on the machine from answering for the test.
    environment.Set("XDG_DATA_DIRS", (folder / "none").string());
    environment.Set("XDG_CONFIG_HOME", (folder / "config").string());
    environment.Set("XDG_CONFIG_DIRS", (folder / "none").string());
    EXPECT_TRUE(XdgUrlOpener::DesktopHandlesScheme("mailto"));
    EXPECT_FALSE(XdgUrlOpener::DesktopHandlesScheme("larkspur-nothing"));
}

TEST(ProcessLauncherTest, ProgramThatCannotStartIsAWarningNotACrash) {
    Engine::Log log;
    log.SetEchoToStderr(false);
    Engine::LogCapture capture(log);
    ProcessLauncher launcher(log);
    EXPECT_FALSE(launcher.Launch({"larkspur-no-such-program-anywhere", "x"}));
    // An empty list has no program to name and must be turned down as well.
    EXPECT_FALSE(launcher.Launch({}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Cannot start larkspur-no-such-program-anywhere: No such file"));
    // A failed start must leave no entry behind for WaitAll to wait on.
    EXPECT_EQ(launcher.RunningCount(), 0u);
}

// The launch itself succeeds, because sh does start. Its exit status 3 is known once the process
// has been waited for, so the warning is looked for after WaitAll.
TEST(ProcessLauncherTest, FailingProgramIsReportedWhenReaped) {
    Engine::Log log;
    log.SetEchoToStderr(false);
    Engine::LogCapture capture(log);
    ProcessLauncher launcher(log);
    ASSERT_TRUE(launcher.Launch({"sh", "-c", "exit 3"}));
    launcher.WaitAll();
    EXPECT_EQ(launcher.RunningCount(), 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "sh exited with status 3"));
}

}  // namespace
}  // namespace Larkspur::Platform
