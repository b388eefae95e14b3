/*
 * Drives the desktop game plug-in through its Java-style bridge and checks the files it saves, the
 * reports it sends and the exceptions it raises. Most tests make a ready object, call ApplyMod
 * with a source path, a save name and an authority, then run frames until the recording callback
 * holds the report, because none arrives during the call. Planted faults and held or failed
 * reports must be set up before the call they are meant for. The callback keeps its reports for
 * the whole test, so a later wait asks for the running total. The last suite starts without Init
 * to check wrong calls.
 */
#include "platform/sim/game_plugin/desktop_game_plugin.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/errno_names.h"
#include "tests/support/desktop_plugin_fixture.h"
#include "tests/support/param_names.h"

namespace Larkspur::Platform::Sim {
namespace {

using Engine::JavaException;
using Engine::Testing::TempFolder;
using Reports = std::vector<Engine::Testing::RecordingCallback::Report>;

// Adds two ways of reading the recorded reports to the plug-in fixture. Both use EXPECT, so a
// wrong count is recorded and the test goes on; a test that indexes reports afterwards relies on
// the count having been right.
class DesktopGamePluginTest : public Testing::DesktopPluginFixture {
protected:
    // Runs frames until the callback holds `count` reports; returns the frame of the last.
    std::int64_t FrameOfReport(std::size_t count, int limit = 10) {
        // The limit turns a report that never comes into a failed check below instead of an
        // endless loop. When enough reports are there already, no frame runs and the current frame
        // is returned.
        for (int i = 0; i < limit && callback->Count() < count; ++i) {
            Frames(1);
        }
        // Equality also catches surplus reports: if one frame delivers three where two were
        // awaited, this fails.
        EXPECT_EQ(callback->Count(), count);
        return Frame();
    }
    // Returns the message of the one report there is, which has to be a failure. As the checks do
    // not stop the test, an empty list is guarded against before each access, and gives an empty
    // string.
    std::string OnlyError() {
        const Reports reports = callback->Reports();
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_FALSE(reports.empty() || reports[0].success);
        return reports.empty() ? std::string() : reports[0].message;
    }
};

TEST_F(DesktopGamePluginTest, SavesUnderTheSaveNameAndReportsOnTheMainThreadInTheNextFrame) {
    Engine::JavaObject object = MakeReadyPlugin();
    Frames(2);
    const std::string path = Source("castle.mcaddon", "castle bytes");

    object.CallStatic("ApplyMod", {path, "Castle.mcaddon", "app.id.provider"});
    // Read after the call but before another frame runs, so calledIn + 1 is the earliest frame
    // that can bring the report.
    const std::int64_t calledIn = Frame();
    EXPECT_EQ(callback->Count(), 0u) << "a report never arrives during the call";

    EXPECT_EQ(FrameOfReport(1), calledIn + 1);
    const Reports reports = callback->Reports();
    EXPECT_TRUE(reports[0].success);
    EXPECT_EQ(reports[0].thread, std::this_thread::get_id());
    EXPECT_EQ(TempFolder::Read(Downloads() / "Castle.mcaddon"), "castle bytes");
    // Listing the whole folder shows that no temporary file stays behind next to the saved one.
    EXPECT_EQ(TempFolder::Names(Downloads()), std::vector<std::string>{"Castle.mcaddon"});
    ASSERT_EQ(plugin.ApplyModCalls().size(), 1u);
    EXPECT_EQ(plugin.ApplyModCalls()[0].authority, "app.id.provider");
}

// With no save name given, the last part of the source path, here tower.mcpack, names the saved
// file.
TEST_F(DesktopGamePluginTest, AnEmptySaveNameKeepsTheFilesOwnName) {
    Engine::JavaObject object = MakeReadyPlugin();
    object.CallStatic("ApplyMod", {Source("tower.mcpack", "t"), "", "a.provider"});
    FrameOfReport(1);
    EXPECT_TRUE(callback->Reports()[0].success);
    EXPECT_EQ(TempFolder::Read(Downloads() / "tower.mcpack"), "t");
}

TEST_F(DesktopGamePluginTest, TheFileNameHasNoSpaceBeforeItsExtension) {
    Engine::JavaObject object = MakeReadyPlugin();
    object.CallStatic("ApplyMod", {Source("larkspur_trail_markers.mcaddon", "t"),
                                   "trail_markers .mcaddon", "a.provider"});
    FrameOfReport(1);
    EXPECT_TRUE(callback->Reports()[0].success);
    EXPECT_EQ(TempFolder::Names(Downloads()), std::vector<std::string>{"trail_markers.mcaddon"});
    // The recorded call keeps the save name just as it was passed, space included; the cleaning
    // affects the name on disk.
    EXPECT_EQ(plugin.ApplyModCalls()[0].saveName, "trail_markers .mcaddon");
}

TEST_F(DesktopGamePluginTest, ReportsOncePerCallInCallOrder) {
    Engine::JavaObject object = MakeReadyPlugin();
    object.CallStatic("ApplyMod", {Source("a", "a"), "", "p"});
    // The middle call fails on its name while its neighbours succeed, so the results true, false,
    // true also prove the order of the reports.
    object.CallStatic("ApplyMod", {Source("b", "b"), "../b", "p"});
    object.CallStatic("ApplyMod", {Source("c", "c"), "", "p"});
    const std::int64_t calledIn = Frame();
    EXPECT_EQ(FrameOfReport(3), calledIn + 1);
    // Three spare frames give a repeated report time to show up; the size check below would then
    // find more than three.
    Frames(3);
    const Reports reports = callback->Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_TRUE(reports[0].success);
    EXPECT_FALSE(reports[1].success);
    EXPECT_TRUE(reports[2].success);
}

// A save name that is not a plain file name is reported, and nothing is written anywhere.
class BadSaveNameTest : public DesktopGamePluginTest,
                        public ::testing::WithParamInterface<std::string> {};

TEST_P(BadSaveNameTest, IsReportedThroughOnErrorAndWritesNothing) {
    Engine::JavaObject object = MakeReadyPlugin();
    object.CallStatic("ApplyMod", {Source("mod.mcaddon", "m"), GetParam(), "p"});
    FrameOfReport(1);
    EXPECT_NE(OnlyError().find("is not a plain file name"), std::string::npos) << OnlyError();
    // The folder itself is not there either, so a bad name has to be refused before the downloads
    // folder is created.
    EXPECT_FALSE(std::filesystem::exists(Downloads()));
    EXPECT_EQ(TempFolder::Names(temp / "source"), std::vector<std::string>{"mod.mcaddon"});
    // The source listing above and this path catch a name with ".." in it that was followed out of
    // the downloads folder.
    EXPECT_FALSE(std::filesystem::exists(temp / "escaped"));
}

// The name with a zero byte needs its length of 3 spelled out, or the string would end after "a".
// The last value has 256 characters, one more than the 255 a plain name may have.
INSTANTIATE_TEST_SUITE_P(Names, BadSaveNameTest,
                         ::testing::Values("/", "..", ".", "a/b", "../escaped", "../../escaped",
                                           "/tmp/escaped", "a\\b", std::string("a\0b", 3),
                                           "line\nbreak", "bell\a", std::string(256, 'n')),
                         [](const ::testing::TestParamInfo<std::string>& testCase) {
                             // GoogleTest accepts only letters, digits and underscores in a test's
                             // name, so slashes, dots and control characters cannot go into it as
                             // they are.
                             return Engine::Testing::ParamName(testCase.param);
                         });

TEST_F(DesktopGamePluginTest, AMessageShowsControlCharactersEscaped) {
    Engine::JavaObject object = MakeReadyPlugin();
    object.CallStatic("ApplyMod", {Source("m", "m"), "fake\nlog line", "p"});
    FrameOfReport(1);
    // The newline is byte 0x0a, so the message holds a backslash followed by x0a in its place. The
    // save name therefore cannot break the message into two lines.
    EXPECT_NE(OnlyError().find("fake\\x0alog line"), std::string::npos) << OnlyError();
}

TEST_F(DesktopGamePluginTest, AMissingSourceIsReportedAndWritesNothing) {
    Engine::JavaObject object = MakeReadyPlugin();
    const std::string missing = (temp / "source" / "gone.mcaddon").string();
    object.CallStatic("ApplyMod", {missing, "gone.mcaddon", "p"});
    FrameOfReport(1);
    // Both the full path and the system's own error text are required, so the message tells which
    // file failed and why.
    EXPECT_NE(OnlyError().find("Cannot open " + missing + ": No such file or directory"),
              std::string::npos)
        << OnlyError();
    EXPECT_TRUE(TempFolder::Names(Downloads()).empty());
}

TEST_F(DesktopGamePluginTest, ASourceThatIsNotAFileOrNotAbsoluteIsReported) {
    Engine::JavaObject object = MakeReadyPlugin();
    std::filesystem::create_directories(temp / "source" / "folder");
    object.CallStatic("ApplyMod", {(temp / "source" / "folder").string(), "x", "p"});
    // The last part of this path would do as a file name, so the refusal comes from the path being
    // relative and not from the save name.
    object.CallStatic("ApplyMod", {"relative/mod.mcaddon", "", "p"});
    FrameOfReport(2);
    const Reports reports = callback->Reports();
    EXPECT_NE(reports[0].message.find("not a regular file"), std::string::npos);
    EXPECT_NE(reports[1].message.find("not absolute"), std::string::npos);
    EXPECT_TRUE(TempFolder::Names(Downloads()).empty());
}

TEST_F(DesktopGamePluginTest, ADownloadsFolderThatCannotBeMadeIsReported) {
    // A regular file takes the folder's path before the plug-in is used, so creating the folder
    // has to fail.
    TempFolder::Write(Downloads(), "a file where the folder should be");
    Engine::JavaObject object = MakeReadyPlugin();
    object.CallStatic("ApplyMod", {Source("m", "m"), "", "p"});
    FrameOfReport(1);
    EXPECT_NE(OnlyError().find("Cannot create the folder " + Downloads().string() + ": "),
              std::string::npos)
        << OnlyError();
}

// The report is the one string the callback takes; it names the cause by its errno, so that
// the app can tell the user why, whatever stands in the way.
TEST_F(DesktopGamePluginTest, AFailedSavesReportNamesItsCause) {
    // The longest plain name, taken already: its "(2)" is longer than a name may be.
    const std::string longest = std::string(255 - 8, 'n') + ".mcaddon";
    // In each case `plant` puts the obstacle in place and `ending` is the tail the message must
    // have. An empty save name means the source's own, m.mcaddon. The longest name has 247 + 8 =
    // 255 characters, so adding " (2)" would make 259.
    const struct {
        const char* name;
        std::function<void()> plant;
        std::string saveName;
        const char* ending;
    } cases[] = {
        {"full", [&] { faults.FailWrite(1, ENOSPC); }, "", ": No space left on device (ENOSPC)"},
        {"a file in the way",
         [&] { TempFolder::Write(Downloads(), "a file where the folder should be"); }, "",
         ": Not a directory (ENOTDIR)"},
        {"a dangling link", [&] { std::filesystem::create_symlink(temp / "nowhere", Downloads()); },
         "", ": it is a link to a folder that does not exist (ENOENT)"},
        {"a name too long", [&] { TempFolder::Write(Downloads() / longest, "the user's"); },
         longest, ": File name too long (ENAMETOOLONG)"},
    };
    Engine::JavaObject object = MakeReadyPlugin();
    const std::string source = Source("m.mcaddon", "mod");
    std::size_t reports = 0;
    for (const auto& c : cases) {
        // Has to come before `plant`: the case before may have left a file, a folder or a link at
        // this path. For a link, remove_all deletes the link itself and not what it points to.
        std::filesystem::remove_all(Downloads());
        c.plant();
        object.CallStatic("ApplyMod", {source, c.saveName, "p"});
        // The callback still holds the reports of the earlier cases, so the awaited count grows by
        // one per case and the newest report is the last.
        FrameOfReport(++reports);
        const auto report = callback->Reports().back();
        EXPECT_FALSE(report.success) << c.name;
        // The match is at the end, not just anywhere, so the errno name has to close the message
        // with nothing after it.
        EXPECT_TRUE(report.message.ends_with(c.ending)) << c.name << ": " << report.message;
    }
}

// Once the file has its final name it is saved, even if the folder flush after it fails: the
// report says so (a retry would only make "m (2)"), and the log warns.
TEST_F(DesktopGamePluginTest, AFolderFlushThatFailsAfterTheNameIsASavedFileWithAWarning) {
    Engine::JavaObject object = MakeReadyPlugin();
    // Fails the flush of the folder, not the writing of the file, so the complete file already has
    // its final name when the error comes.
    faults.FailNextFolderSync(EIO);
    object.CallStatic("ApplyMod", {Source("m.mcaddon", "mod"), "", "p"});
    FrameOfReport(1);
    EXPECT_TRUE(callback->Reports()[0].success) << callback->Reports()[0].message;
    EXPECT_EQ(TempFolder::Read(Downloads() / "m.mcaddon"), "mod");
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "Saved " + (Downloads() / "m.mcaddon").string() +
                                     ", but the disk did not confirm that it is kept: Cannot flush "
                                     "the folder of"));
}

TEST_F(DesktopGamePluginTest, AFileAlreadyThereIsNeverReplacedTheSaveTakesTheNextFreeName) {
    TempFolder::Write(Downloads() / "Castle.mcaddon", "the user's own");
    TempFolder::Write(Downloads() / "Castle (2).mcaddon", "an earlier save");
    Engine::JavaObject object = MakeReadyPlugin();
    // Castle.mcaddon and Castle (2).mcaddon are both taken, so this save becomes Castle
    // (3).mcaddon: the number goes before the extension and counting starts at 2.
    object.CallStatic("ApplyMod", {Source("c", "new castle"), "Castle.mcaddon", "p"});
    object.CallStatic("ApplyMod", {Source("t", "tower"), "Tower", "p"});
    // Without an extension the number goes at the end. The name was taken by the plug-in's own
    // save just before, which is kept like a user's file.
    object.CallStatic("ApplyMod", {Source("u", "tower again"), "Tower", "p"});
    FrameOfReport(3);
    EXPECT_EQ(TempFolder::Read(Downloads() / "Castle.mcaddon"), "the user's own");
    EXPECT_EQ(TempFolder::Read(Downloads() / "Castle (2).mcaddon"), "an earlier save");
    EXPECT_EQ(TempFolder::Read(Downloads() / "Castle (3).mcaddon"), "new castle");
    EXPECT_EQ(TempFolder::Read(Downloads() / "Tower"), "tower");
    EXPECT_EQ(TempFolder::Read(Downloads() / "Tower (2)"), "tower again");
}

// Every step of a save fails in turn, with each error: a clear error naming the file and the
// cause, the user's file of that name intact, and no partial or temporary file; the first
// run that reaches no fault saves the whole file under the next free name.
TEST_F(DesktopGamePluginTest, AFaultAtAnyStepOfASaveLeavesEveryFileAsItWas) {
    TempFolder::Write(Downloads() / "big.mcaddon", "the user's own");
    // Three buffers' worth, so that later writes fail after earlier ones went through.
    const std::string contents(3 * (1 << 20) + 17, 'x');
    const std::string source = Source("big.mcaddon", contents);
    Engine::JavaObject object = MakeReadyPlugin();
    std::size_t reports = 0;
    for (const int error : {EACCES, ENOSPC, EIO}) {
        // Moves the fault one operation further on each round, until a save ends before reaching
        // it. If a save took 12 operations, rounds 1 to 12 would meet the fault and round 13 would
        // run untouched and end the loop.
        for (int nth = 1;; ++nth) {
            ASSERT_LT(nth, 100) << "a save that never ends";
            // Set before the call, as the fault counts the operations of the save that follows.
            faults.FailOperation(nth, error);
            object.CallStatic("ApplyMod", {source, "", "p"});
            FrameOfReport(++reports);
            const auto report = callback->Reports().back();
            // Tells whether the planted fault was met in this round. It has to be read before the
            // next round plants another one.
            const bool reached = faults.OperationFailed();
            EXPECT_EQ(TempFolder::Read(Downloads() / "big.mcaddon"), "the user's own");
            // A failure is acceptable only if the fault was met; an untouched save must succeed.
            EXPECT_TRUE(report.success || reached) << report.message;
            if (!report.success) {
                EXPECT_NE(
                    report.message.find(std::error_code(error, std::generic_category()).message()),
                    std::string::npos)
                    << report.message;
                EXPECT_NE(report.message.find(temp.Path().string()), std::string::npos)
                    << report.message;
                // The message must also close with the errno's symbol in brackets, such as
                // "(ENOSPC)", after the system's text.
                EXPECT_TRUE(
                    report.message.ends_with("(" + std::string(Engine::ErrnoName(error)) + ")"))
                    << report.message;
            }
            // A save is there whole or not at all (a failed flush of the folder comes after
            // the name, and says so).
            const auto saved = Downloads() / "big (2).mcaddon";
            // The file may exist even though the fault was met, so its presence decides what is
            // checked: if there, it must be complete; if not, the report must be a failure.
            if (std::filesystem::exists(saved)) {
                EXPECT_EQ(TempFolder::Read(saved), contents) << "step " << nth;
                // Frees the name for the next round. Otherwise the next save would become "big
                // (3).mcaddon", and the lookup above would read the older file.
                std::filesystem::remove(saved);
            } else {
                EXPECT_FALSE(report.success);
            }
            // With a finished save removed above, the user's file must be alone here; a leftover
            // partial or temporary file would show in the list.
            EXPECT_EQ(TempFolder::Names(Downloads()), std::vector<std::string>{"big.mcaddon"})
                << "step " << nth << ", " << report.message;
            // The first untouched round proves that the faults have reached past the last
            // operation, so the loop goes on to the next error.
            if (!reached) {
                break;
            }
        }
    }
}

TEST_F(DesktopGamePluginTest, FailNextReportsTheTextOnceAndTouchesNoFile) {
    Engine::JavaObject object = MakeReadyPlugin();
    // Applies to one call: the first report carries this text, and the second call is saved and
    // reported as usual.
    plugin.FailNextReport("disk on fire");
    object.CallStatic("ApplyMod", {Source("m", "m"), "", "p"});
    object.CallStatic("ApplyMod", {Source("n", "n"), "", "p"});
    FrameOfReport(2);
    const Reports reports = callback->Reports();
    EXPECT_FALSE(reports[0].success);
    EXPECT_EQ(reports[0].message, "disk on fire");
    EXPECT_TRUE(reports[1].success);
    // Only the second source is there, so the forced failure skips the save rather than just
    // changing its report.
    EXPECT_EQ(TempFolder::Names(Downloads()), std::vector<std::string>{"n"});
}

TEST_F(DesktopGamePluginTest, AHeldReportArrivesInTheFrameAfterTheRelease) {
    Engine::JavaObject object = MakeReadyPlugin();
    plugin.HoldNextReport();
    object.CallStatic("ApplyMod", {Source("m", "m"), "", "p"});
    // Far more than the one frame a report normally takes, so a count of zero means held and not
    // late.
    Frames(30);
    EXPECT_EQ(callback->Count(), 0u);
    EXPECT_EQ(plugin.HeldReportCount(), 1u);
    EXPECT_TRUE(std::filesystem::exists(Downloads() / "m")) << "holding keeps the report only";

    // Only the next report was held.
    object.CallStatic("ApplyMod", {Source("n", "n"), "", "p"});
    // The later call's report overtakes the held one: a held report does not block those behind
    // it.
    Frames(1);
    ASSERT_EQ(callback->Count(), 1u);

    plugin.ReleaseReports();
    const std::int64_t releasedIn = Frame();
    // A released report behaves like a fresh one and arrives in the following frame. The count is
    // 2 because the report of "n" came earlier.
    EXPECT_EQ(FrameOfReport(2), releasedIn + 1);
    EXPECT_EQ(plugin.HeldReportCount(), 0u);
}

TEST_F(DesktopGamePluginTest, AReleaseBeforeTheNextCallCancelsTheHold) {
    Engine::JavaObject object = MakeReadyPlugin();
    plugin.HoldNextReport();
    // Nothing is held yet, so this release has no report to deliver; it must clear the pending
    // hold. If the hold survived, the wait below would use up its ten frames and fail with a count
    // of zero.
    plugin.ReleaseReports();
    object.CallStatic("ApplyMod", {Source("m", "m"), "", "p"});
    FrameOfReport(1);
}

TEST_F(DesktopGamePluginTest, TheCallbackRegisteredLastReceivesTheReport) {
    Engine::JavaObject object = MakeReadyPlugin();
    auto second = std::make_shared<Engine::Testing::RecordingCallback>();
    // Registering replaces the fixture's callback instead of adding to it, which is why the first
    // one ends with no report.
    object.CallStatic("SetCallbacks", {second});
    object.CallStatic("ApplyMod", {Source("m", "m"), "", "p"});
    Frames(2);
    EXPECT_EQ(callback->Count(), 0u);
    EXPECT_EQ(second->Count(), 1u);
}

TEST_F(DesktopGamePluginTest, AReportWithoutCallbacksIsLoggedAndDropped) {
    // The false leaves out the registration of callbacks, so the report has no receiver.
    Engine::JavaObject object = MakeReadyPlugin(false);
    object.CallStatic("ApplyMod", {Source("m", "m"), "", "p"});
    Frames(2);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "no callbacks registered"));
    // A missing receiver costs the report alone; the file is saved all the same.
    EXPECT_TRUE(std::filesystem::exists(Downloads() / "m"));
}

TEST_F(DesktopGamePluginTest, ADetectorIsAskedOnEveryCallUntilTheSettingReplacesIt) {
    int asked = 0;
    bool found = true;
    DesktopGamePluginSettings settings{temp / "own", false, {}};
    // The detector captures both variables by reference, so the test can change its answer and
    // count its calls later.
    settings.gameDetector = [&] {
        ++asked;
        return found;
    };
    // A second plug-in with settings of its own, built beside the fixture's and called directly
    // rather than through the bridge.
    DesktopGamePlugin detecting(settings, runtime.Dispatcher(), runtime.GetLog());
    EXPECT_TRUE(detecting.GameInstalled());
    // Changing the answer between two calls would expose a remembered first result.
    found = false;
    EXPECT_FALSE(detecting.GameInstalled());
    EXPECT_EQ(asked, 2);
    // The detector would still answer false here, so the true below can only come from the
    // setting, and the count staying at 2 shows that the detector is no longer asked.
    detecting.SetGameInstalled(true);
    EXPECT_TRUE(detecting.GameInstalled());
    EXPECT_EQ(asked, 2);
}

TEST_F(DesktopGamePluginTest, AnswersWhetherTheGameAndAppsAreInstalled) {
    Engine::JavaObject object = MakeReadyPlugin();
    EXPECT_TRUE(object.CallStaticBool("IsMcpeInstalled"));
    // Set on the C++ object and read back through the bridge, which shows that both reach the same
    // state.
    plugin.SetGameInstalled(false);
    EXPECT_FALSE(object.CallStaticBool("IsMcpeInstalled"));
    EXPECT_TRUE(object.CallStaticBool("IsAppInstalled", {"com.example.installed"}));
    EXPECT_FALSE(object.CallStaticBool("IsAppInstalled", {"com.example.other"}));
    object.CallStatic("OpenAppByName", {"com.example.installed"});
    EXPECT_EQ(plugin.OpenedApps(), std::vector<std::string>{"com.example.installed"});
    // Making the ready object ran Init once, and none of the calls since has run it again.
    EXPECT_EQ(plugin.InitCount(), 1);
}

// The plug-in's calls as the game bridge makes them, and the ones that must fail.
struct PluginCall {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
    std::string name;
    // Receives an object on which Init has not run, and the activity to run it with, so each case
    // chooses whether the call comes before or after Init.
    std::function<void(Engine::JavaObject&, Engine::JavaObject& activity)> call;
    // A part of the exception's text that must be found; the rest of the text may differ.
    std::string message;
};

class PluginCallFailureTest : public DesktopGamePluginTest,
                              public ::testing::WithParamInterface<PluginCall> {};

TEST_P(PluginCallFailureTest, RaisesAJavaException) {
    // Created directly rather than with MakeReadyPlugin, which would already have run Init and
    // hidden the cases that need it missing.
    Engine::JavaObject object = bridge.NewObject(DesktopGamePlugin::ClassName);
    Engine::JavaObject activity = bridge.FindClass(Engine::JavaPlayerClassName)
                                      .GetStaticObject(Engine::JavaCurrentActivityField);
    try {
        GetParam().call(object, activity);
        // Reached only if the call returned normally, so a wrong call that is silently accepted
        // fails the test.
        FAIL() << "expected a JavaException";
    } catch (const JavaException& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // A refused call must leave no trace in the record, including ApplyMod with too few arguments
    // or with the wrong return type asked for.
    EXPECT_TRUE(plugin.ApplyModCalls().empty());
}

// The cases fall into calls made before Init, Init with a wrong argument, and calls whose
// arguments, return type or name do not fit the method.
INSTANTIATE_TEST_SUITE_P(
    Calls, PluginCallFailureTest,
    ::testing::Values(
        PluginCall{"IsMcpeInstalledBeforeInit",
                   [](auto& o, auto&) { (void)o.CallStaticBool("IsMcpeInstalled"); },
                   "IsMcpeInstalled called before Init"},
        PluginCall{"ApplyModBeforeInit",
                   [](auto& o, auto&) {
                       // No file is needed at "/a": the missing Init has to be noticed before the
                       // path matters.
                       o.CallStatic("ApplyMod", {"/a", "", "p"});
                   },
                   "ApplyMod called before Init"},
        PluginCall{"SetCallbacksBeforeInit",
                   [](auto& o, auto&) {
                       o.CallStatic("SetCallbacks",
                                    {std::make_shared<Engine::Testing::RecordingCallback>()});
                   },
                   "SetCallbacks called before Init"},
        PluginCall{"OpenAppByNameBeforeInit",
                   [](auto& o, auto&) { o.CallStatic("OpenAppByName", {"x"}); },
                   "OpenAppByName called before Init"},
        PluginCall{"InitWithNull",
                   [](auto& o, auto&) { o.CallStatic("Init", {Engine::JavaObject()}); },
                   "the activity is null"},
        PluginCall{"InitWithAString", [](auto& o, auto&) { o.CallStatic("Init", {"activity"}); },
                   "Init(Object) called with (String)"},
        PluginCall{"ApplyModWithTwoArguments",
                   [](auto& o, auto& a) {
                       // Init comes first so that the number of arguments is the one thing wrong;
                       // without it, a "called before Init" error could come instead.
                       o.CallStatic("Init", {a});
                       o.CallStatic("ApplyMod", {"/a", "b"});
                   },
                   "ApplyMod(String, String, String) called with (String, String)"},
        PluginCall{"ApplyModAskedForABoolean",
                   [](auto& o, auto& a) {
                       // The arguments that follow have the right number and types, so what fails
                       // is asking a method without a result for a boolean.
                       o.CallStatic("Init", {a});
                       (void)o.CallStaticBool("ApplyMod", {"/a", "b", "c"});
                   },
                   "returns nothing"},
        PluginCall{"IsMcpeInstalledAskedForNothing",
                   [](auto& o, auto& a) {
                       o.CallStatic("Init", {a});
                       // The reverse mismatch: a method that answers with a boolean is called as
                       // if it returned nothing.
                       o.CallStatic("IsMcpeInstalled");
                   },
                   "returns a boolean"},
        PluginCall{"CallbacksOfAnotherInterface",
                   [](auto& o, auto& a) {
                       // A proxy that differs from a proper callback in the interface name it
                       // states, which the message must then show as the type passed.
                       struct Other final : Engine::JavaProxy {
                           Other() : JavaProxy("com.example.Other") {}
                       };
                       o.CallStatic("Init", {a});
                       o.CallStatic("SetCallbacks", {std::make_shared<Other>()});
                   },
                   "SetCallbacks(com.mcpe.revevuzi.ReVevuziCallback) called with "
                   "(com.example.Other)"},
        PluginCall{"UnknownMethod", [](auto& o, auto&) { o.CallStatic("InstallEverything"); },
                   "com.mcpe.revevuzi.PluginMinecraft has no static method InstallEverything"}),
    [](const ::testing::TestParamInfo<PluginCall>& param) { return param.param.name; });

}  // namespace
}  // namespace Larkspur::Platform::Sim
