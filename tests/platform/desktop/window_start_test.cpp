/*
 * Checks how the app behaves when the display, the user's folders or the sound device is not
 * there. The tests first set up the process environment through a ScopedEnvironment, then ask the
 * display checks directly, or run RunWindow, SdlAudioDevice or DesktopApp and read what came out.
 * Output is followed on three paths: the streams handed to RunWindow, the process's real stderr,
 * and the Engine::Log. A failure must give the expected message and no extra lines, so line counts
 * matter as much as the wording.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/display_check.h"
#include "platform/desktop/sdl_audio_device.h"
#include "platform/desktop/window_main.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Engine::Testing::ScopedEnvironment;

// One environment and the expected verdict. A null value leaves the variable unset, while "" sets
// it to an empty string; the two are different inputs that must give the same answer.
struct DisplayCase {
    const char* name;
    const char* display;
    const char* wayland;
    const char* driver;
    bool missing;
};

class DisplayCheck : public testing::TestWithParam<DisplayCase> {};

// MissingDisplayReason reads the environment, so all three variables are put in place before it is
// called. An empty reason means that a window may be tried, hence the negation: for "X11" the
// reason is empty, the left side is false, and that equals missing = false.
TEST_P(DisplayCheck, AWindowNeedsADisplayOrAChosenVideoDriver) {
    const DisplayCase& c = GetParam();
    ScopedEnvironment environment;
    const auto put = [&environment](const char* name, const char* value) {
        value != nullptr ? environment.Set(name, value) : environment.Unset(name);
    };
    put("DISPLAY", c.display);
    put("WAYLAND_DISPLAY", c.wayland);
    put("SDL_VIDEODRIVER", c.driver);
    EXPECT_EQ(!MissingDisplayReason().empty(), c.missing);
}

// "EmptyValues" expects the same verdict as "Nothing", so code that asks merely whether a variable
// exists fails here. The names become part of the test names, where GoogleTest accepts letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayCheck,
    testing::Values(DisplayCase{"X11", ":0", nullptr, nullptr, false},
                    DisplayCase{"Wayland", nullptr, "wayland-0", nullptr, false},
                    DisplayCase{"DummyDriver", nullptr, nullptr, "dummy", false},
                    DisplayCase{"Nothing", nullptr, nullptr, nullptr, true},
                    DisplayCase{"EmptyValues", "", "", "", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Here the question is asked about a driver name passed in, not about the environment alone. The
// suite name matches the fixture above without a clash, because the parameterised tests are
// registered as Cases/DisplayCheck.
TEST(DisplayCheck, ADriverThatShowsNoWindowIsNoDisplayUnlessItWasChosen) {
    ScopedEnvironment environment;
    environment.Set("DISPLAY", ":78");
    // Must be unset for the first half: "offscreen" then counts as a fallback and not as a choice.
    environment.Unset("SDL_VIDEODRIVER");
    for (const char* driver : {"x11", "wayland"}) {
        EXPECT_EQ(UnreachableDisplayReason(driver), "") << driver;
    }
    // SDL's fallback when no X server answers at DISPLAY.
    const std::string reason = UnreachableDisplayReason("offscreen");
    EXPECT_NE(reason.find("no display"), std::string::npos) << reason;
    // The reason quotes the value that was set above, so a user can see which display did not
    // answer.
    EXPECT_NE(reason.find("DISPLAY=:78"), std::string::npos) << reason;
    EXPECT_NE(reason.find("--headless"), std::string::npos) << reason;
    // The driver is the same as before and DISPLAY is unchanged; this variable alone turns the
    // refusal into an empty reason.
    environment.Set("SDL_VIDEODRIVER", "offscreen");
    EXPECT_EQ(UnreachableDisplayReason("offscreen"), "") << "a chosen driver is the user's";
}

// Splits text at newlines, for counting. A final newline adds no entry, so "a\nb\n" gives two
// lines and "" gives none, but an empty line in the middle does count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(WindowStart, WithoutADisplayTheWindowEndsAtOnceWithOneLineNamingHeadless) {
    ScopedEnvironment environment;
    environment.Unset("DISPLAY");
    environment.Unset("WAYLAND_DISPLAY");
    environment.Unset("SDL_VIDEODRIVER");
    // A scripted run must end the same way. Its script path names no file, yet the one line
    // expected is still the one about the display.
    for (const bool scripted : {false, true}) {
        AppOptions options;
        if (scripted) {
            options.script = "/nonexistent/never-read.larkspur";
        }
        std::ostringstream out;
        std::ostringstream errors;
        // Catches what is written to the process's own stderr, past the stream given to RunWindow.
        // GoogleTest allows one stderr capture at a time, so it has to be fetched before the next
        // round of the loop starts another.
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunWindow(options, nullptr, out, errors), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const auto lines = Lines(errors.str());
        // An assertion that stops the test, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << errors.str();
        EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
        EXPECT_EQ(out.str(), "");
    }
}

// The hint to run headless comes only where the display or its drivers are the trouble; any
// other failure to start says what is wrong and nothing more.
struct StartFailureCase {
    const char* name;
    // Set in each case, so the run gets past the check for a missing display and fails at a later
    // point.
    const char* videoDriver;
    bool userDataFolder;  // whether HOME points at a folder for the user's data
    // Looked for in the first line of the errors, not in the whole text.
    const char* says;
    // Also fixes the number of lines expected: two with the hint, one without it.
    bool hintsHeadless;
    // Null leaves XDG_DATA_HOME unset. "data" names a path where nothing has been written,
    // "a-file" the file the test puts there.
    const char* dataHome = nullptr;  // XDG_DATA_HOME below the temporary home, when set
    const char* language = "C";      // the system's language (LC_ALL)
};

class WindowStartFailure : public testing::TestWithParam<StartFailureCase> {};

TEST_P(WindowStartFailure, NamesTheCauseAndHintsHeadlessOnlyForTheDisplay) {
    const StartFailureCase& c = GetParam();
    ScopedEnvironment environment;
    const Engine::Testing::TempFolder home;
    environment.Unset("DISPLAY");
    environment.Unset("WAYLAND_DISPLAY");
    environment.Set("SDL_VIDEODRIVER", c.videoDriver);
    environment.Unset("XDG_DATA_HOME");
    if (c.dataHome != nullptr) {
        // Written whenever dataHome is given, but in the way just for "a-file": the folder wanted
        // is then a-file/larkspur, which cannot be made below a plain file.
        Engine::Testing::TempFolder::Write(home / "a-file", "in the way");
        environment.Set("XDG_DATA_HOME", (home / c.dataHome).string());
    }
    c.userDataFolder ? environment.Set("HOME", home.Path().string()) : environment.Unset("HOME");
    // LC_ALL takes precedence over LANG and the other LC_ variables, so the machine's own language
    // does not decide the text.
    environment.Set("LC_ALL", c.language);
    AppOptions options;
    // The packaged assets, whose translations the message is read from.
    options.assetsDir = std::string(LARKSPUR_BINARY_DIR) + "/assets";
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunWindow(options, nullptr, out, errors), 1);
    const auto lines = Lines(errors.str());
    ASSERT_FALSE(lines.empty());
    // The opening words are translated too, so they are compared for the "C" language alone. The
    // string_view makes this a comparison of text and not of pointers.
    if (std::string_view(c.language) == "C") {
        EXPECT_NE(lines[0].find("the app cannot start: "), std::string::npos) << lines[0];
    }
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    // Comparing two booleans tests both directions: the hint must be there when it is expected and
    // absent when it is not.
    EXPECT_EQ(errors.str().find("--headless") != std::string::npos, c.hintsHeadless)
        << errors.str();
    EXPECT_EQ(lines.size(), c.hintsHeadless ? 2u : 1u) << errors.str();
}

// With HOME and XDG_DATA_HOME both unset there is nowhere for the data. With XDG_DATA_HOME at
// "data" and HOME still unset, the complaint moves on to the download folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowStartFailure,
    testing::Values(StartFailureCase{"UnknownVideoDriver", "larkspur_no_such_driver", true,
                                     "SDL cannot start", true},
                    StartFailureCase{"NoFolderForTheUsersData", "dummy", false,
                                     "no folder for the user's data", false},
                    // Data could go to XDG_DATA_HOME, but the add-ons would not be where the
                    // messages say.
                    StartFailureCase{"NoHomeForTheDownloads", "dummy", false,
                                     "there is no download folder to save add-ons in, because "
                                     "HOME is not set",
                                     false, "data"},
                    // Which folder, what is wrong, what to do; in the system's language.
                    StartFailureCase{"AFileWhereTheDataFolderGoes", "dummy", true,
                                     "/a-file/larkspur cannot be made because a file is in the "
                                     "way (it, or a folder above it, is a file). Move that file "
                                     "away, or give another folder with --data-dir.",
                                     false, "a-file"},
                    StartFailureCase{"AFileWhereTheDataFolderGoesInGerman", "dummy", true,
                                     "/a-file/larkspur kann nicht angelegt werden, weil eine "
                                     "Datei im Weg ist",
                                     false, "a-file", "de_DE.UTF-8"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// SDL's own driver names: one that exists but has no device to open, and one that does not
// exist at all. Either way the app is muted with one line of its own and nothing else.
struct AudioCase {
    const char* name;
    // Goes into SDL_AUDIODRIVER, so SDL tries this driver and no other.
    const char* driver;
    // Goes into AUDIODEV; "" sets it empty and does not unset it.
    const char* device;
};

class SilentAudio : public testing::TestWithParam<AudioCase> {};

TEST_P(SilentAudio, NoSoundDeviceIsOneWarningAndNoLibraryNoise) {
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", GetParam().driver);
    environment.Set("AUDIODEV", GetParam().device);
    Engine::Log log;
    // Keeps the app's own warning off stderr, so whatever is captured there comes from somewhere
    // else, such as the audio library.
    log.SetEchoToStderr(false);
    Engine::LogCapture capture(log);
    testing::internal::CaptureStderr();
    {
        // Lives in a block of its own so that its destructor has also run before stderr is read;
        // noise made while closing counts as well.
        SdlAudioDevice audio(log);
        EXPECT_TRUE(audio.MutedReason().empty());  // nothing is tried before Open
        EXPECT_FALSE(audio.Open());
        EXPECT_FALSE(audio.Open());  // tried once: still one warning
        EXPECT_FALSE(audio.HasOutput());
        EXPECT_NE(audio.MutedReason().find("runs muted"), std::string::npos);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Warning);
    // Matched up to the opening bracket, since the detail after it differs between drivers.
    EXPECT_NE(lines[0].text.find("No sound device, the app runs muted ("), std::string::npos)
        << lines[0].text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SilentAudio,
                         testing::Values(AudioCase{"AlsaWithoutThatDevice", "alsa",
                                                   "larkspur_no_such_pcm"},
                                         AudioCase{"UnknownDriver", "larkspur_no_such_driver", ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The window opens its sound output only once its first frame is up, so that the picture
// never waits for an audio server; without a device a user at a terminal still reads the one
// line, once.
TEST(WindowStart, WithoutASoundDeviceTheWindowSaysSoOnceItsFirstFrameIsUp) {
    ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "dummy");
    environment.Set("SDL_AUDIODRIVER", "larkspur_no_such_driver");
    environment.Unset("LARKSPUR_FIRST_FRAME");
    // Declared before the app, so it is destroyed after it and the data folder outlasts its user.
    const Engine::Testing::TempFolder data;
    AppOptions options;
    options.dataDir = data.Path().string();
    options.assetsDir = std::string(LARKSPUR_SOURCE_DIR) + "/assets";
    options.gameInstalled = true;
    options.locale = "en";
    const auto mutedLines = [](const std::string& text) {
        const auto lines = Lines(text);
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("larkspur: No sound device, the app runs muted (");
        });
    };
    testing::internal::CaptureStderr();
    DesktopApp app(options, DesktopApp::Mode::Window, DesktopWindowSettings{true, true});
    // With the echo off, the line counted at the end must reach stderr by another way than the
    // log's echo.
    app.GetRuntime().GetLog().SetEchoToStderr(false);
    EXPECT_EQ(mutedLines(testing::internal::GetCapturedStderr()), 0);

    testing::internal::CaptureStderr();
    // More than one frame, so that a warning repeated on later frames would raise the count above
    // 1.
    app.GetRuntime().RunFrames(3);
    EXPECT_GT(app.FirstPresentMs(), 0);
    EXPECT_EQ(mutedLines(testing::internal::GetCapturedStderr()), 1);
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
