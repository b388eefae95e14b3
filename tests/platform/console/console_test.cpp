/*
 * Runs console lines against a small scene with simulated backends and checks both the answer and
 * the effect. Run gives an empty string when a line succeeds and the reason when it fails, so most
 * checks compare that string. Commands that act on the app run frames, and the frame counter shows
 * how many. The expect lines read state that earlier lines or direct calls on the runtime, the
 * ads, the openers and the data folder have left, so the order within a test matters.
 */
#include "platform/console/console.h"

#include <gtest/gtest.h>

#include "tests/support/console_scene.h"
#include "tests/support/plain_durable_files.h"

namespace Larkspur::Platform::Console::Testing {
namespace {

using Console = ConsoleScene;

TEST_F(Console, FramesAndWaitRunExactlyThatManyFrames) {
    EXPECT_EQ(Run("frames 3"), "");
    EXPECT_EQ(Frame(), 3);
    // At sixty frames a second 0.1 seconds is 6 frames, taking the count from 3 to 9. The 0.01
    // seconds below are only 0.6 of a frame, yet still run a whole one.
    EXPECT_EQ(Run("wait 0.1"), "");
    EXPECT_EQ(Frame(), 9);
    EXPECT_EQ(Run("wait 0.01"), "");
    EXPECT_EQ(Frame(), 10);
    EXPECT_EQ(Run("frames 0"), "");
    EXPECT_EQ(Frame(), 10);
}

// This scene has no layout, so no pointer can reach its controls: `force` presses them as
// the control's own press (ConsolePointer clicks through the pointer on a laid-out canvas).
TEST_F(Console, AClickIsCheckedNowAndLandsInTheNextFrameWhichRuns) {
    EXPECT_EQ(Run("frames 2"), "");
    // The click runs one frame itself: the press lands in frame 3, right after the two frames
    // above, and the next click in frame 4. A component field and a path to the same button press
    // alike.
    EXPECT_EQ(Run("click MenuView.playButton force"), "");
    EXPECT_EQ(Frame(), 3);
    EXPECT_EQ(clickFrames, std::vector<std::int64_t>{3});
    EXPECT_EQ(Run("click /Canvas/Menu/Play force"), "");
    EXPECT_EQ(clickFrames, (std::vector<std::int64_t>{3, 4}));
}

TEST_F(Console, AClickOnAControlThatCannotTakeItFailsAndRunsNoFrame) {
    // None of these lines says force, though no pointer could reach a control in this scene: the
    // checks on the target and its control answer first. They run from an object that is inactive
    // through one of its parents to a target that does not resolve at all.
    const struct {
        const char* line;
        const char* found;
    } cases[] = {
        {"click ItemView[0].button",
         "/Canvas/Hidden/Item is inactive in the hierarchy: "
         "/Canvas/Hidden is inactive"},
        {"click /Canvas/Menu/Locked", "the button on /Canvas/Menu/Locked is not interactable"},
        {"click MenuView.title", "no button or toggle on /Canvas/Menu/Title"},
        {"click MenuView.unset", "MenuView[0].unset is not set (null)"},
        {"click NoSuchView", "no component of type NoSuchView in the scene"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line), c.found) << c.line;
    }
    // Disabled is a state apart from not interactable and has its own message.
    playButton->SetEnabled(false);
    EXPECT_EQ(Run("click MenuView.playButton"), "the button on /Canvas/Menu/Play is disabled");
    // A refused click must leave no trace: the frame counter still stands at 0 after six failed
    // lines, and no listener was called.
    EXPECT_EQ(Frame(), 0);
    EXPECT_TRUE(clickFrames.empty());
}

TEST_F(Console, ALongFrameLastsItsSecondsAndTheNextIsOfASixtiethAgain) {
    // One single frame carries all 2.5 seconds, where "wait 2.5" would run 150 frames. The length
    // is not kept: the next frame adds 1/60 again.
    EXPECT_EQ(Run("frame 2.5"), "");
    EXPECT_EQ(Frame(), 1);
    EXPECT_DOUBLE_EQ(runtime.GetTime().GameTime(), 2.5);
    EXPECT_EQ(Run("frames 1"), "");
    EXPECT_DOUBLE_EQ(runtime.GetTime().GameTime(), 2.5 + 1.0 / 60);
}

TEST_F(Console, CallsThatReachedTheAdNetworkAreCountedPerFormat) {
    // Both loads name the same unit and still count as two, since calls are counted, not units.
    // Each pair of format and call has its own count, so rewarded loads stay at 0.
    ads->LoadInterstitial("unit");
    ads->LoadInterstitial("unit");
    EXPECT_EQ(Run("expect sdkcalls interstitial load 2"), "");
    EXPECT_EQ(Run("expect sdkcalls interstitial show 1"),
              "0 calls of show for the interstitial reached the network");
    EXPECT_EQ(Run("expect sdkcalls rewarded load 0"), "");
}

TEST_F(Console, TheBackKeyAndPauseAndResumeReachTheAppInTheNextFrame) {
    EXPECT_EQ(Run("frames 1"), "");
    // Each of these lines runs one frame, so the three events fall in frames 2, 3 and 4. The count
    // at the end makes sure the key was seen down in one frame only and was not held into the
    // next.
    EXPECT_EQ(Run("key escape"), "");
    EXPECT_EQ(Run("pause"), "");
    EXPECT_EQ(Run("resume"), "");
    EXPECT_EQ(Frame(), 4);
    EXPECT_TRUE(capture.Contains("escape at frame 2"));
    EXPECT_TRUE(capture.Contains("paused at frame 3"));
    EXPECT_TRUE(capture.Contains("resumed at frame 4"));
    EXPECT_EQ(capture.Count("escape at frame"), 1);
}

TEST_F(Console, ClockMovesTheWallClockAtOnceAndGameTimeCarriesOn) {
    const double start = clock.WallNow();
    // The shift applies without a frame, may go backwards and adds to earlier shifts. The 60
    // frames afterwards add exactly one second to the shifted wall clock, and the frame count
    // shows that the shifts ran none.
    EXPECT_EQ(Run("clock +30"), "");
    EXPECT_DOUBLE_EQ(clock.WallNow(), start + 30);
    EXPECT_EQ(Run("clock -3600.5"), "");
    EXPECT_DOUBLE_EQ(clock.WallNow(), start + 30 - 3600.5);
    EXPECT_EQ(Run("frames 60"), "");
    EXPECT_DOUBLE_EQ(clock.WallNow(), start + 30 - 3600.5 + 1);
    EXPECT_EQ(Frame(), 60);
}

TEST_F(Console, RandomQueuesTheNextDrawsInOrder) {
    // Both ends of the range, 0 and 1, can be queued. Each draw takes one value from the front, so
    // a test must queue them in the order the app draws.
    EXPECT_EQ(Run("random 0.25 1 0"), "");
    EXPECT_FLOAT_EQ(runtime.GetRandom().Value(), 0.25f);
    EXPECT_FLOAT_EQ(runtime.GetRandom().Value(), 1.0f);
    EXPECT_FLOAT_EQ(runtime.GetRandom().Value(), 0.0f);
}

TEST_F(Console, ActiveMeansActiveInTheHierarchy) {
    EXPECT_EQ(Run("expect active MenuView"), "");
    EXPECT_EQ(Run("expect inactive /Canvas/Hidden"), "");
    EXPECT_EQ(Run("expect inactive ItemView[0]"), "");
    // The item's own switch is not the cause here, so the message goes on to name the parent that
    // is off.
    EXPECT_EQ(Run("expect active ItemView[0]"),
              "/Canvas/Hidden/Item is inactive in the hierarchy: /Canvas/Hidden is inactive");
    EXPECT_EQ(Run("expect active /Canvas/Hidden"), "/Canvas/Hidden is inactive");
    EXPECT_EQ(Run("expect inactive MenuView.panel"), "/Canvas/Menu/Panel is active");
    // Switching the parent on is enough to make the item active, which shows that nothing else
    // held it back.
    hidden->SetActive(true);
    EXPECT_EQ(Run("expect active ItemView[0].button"), "");
}

TEST_F(Console, TextMatchesAsWrittenOrAsShown) {
    // The whole text has to match, either with its markup or without it: "<b>Hello</b>" and
    // "Hello" both pass for the title, while "Pla" does not pass for "Play". The message adds the
    // shown form for the title, whose markup makes the two differ.
    EXPECT_EQ(Run("expect text MenuView.playButton Play"), "");
    EXPECT_EQ(Run("expect text MenuView.title <b>Hello</b>"), "");
    EXPECT_EQ(Run("expect text MenuView.title Hello"), "");
    EXPECT_EQ(Run("expect text MenuView.title Bye"),
              "the text of /Canvas/Menu/Title is \"<b>Hello</b>\", shown as \"Hello\"");
    EXPECT_EQ(Run("expect text MenuView.playButton Pla"),
              "the text of /Canvas/Menu/Play is \"Play\"");
    EXPECT_EQ(Run("expect text MenuView.panel x"), "no text component on /Canvas/Menu/Panel");
}

TEST_F(Console, InteractableIsTheControlsOwnFlag) {
    EXPECT_EQ(Run("expect interactable MenuView.playButton"), "");
    EXPECT_EQ(Run("expect notinteractable MenuView.items[1]"), "");
    EXPECT_EQ(Run("expect interactable /Canvas/Menu/Locked"),
              "/Canvas/Menu/Locked is not interactable");
    EXPECT_EQ(Run("expect notinteractable MenuView.playButton"),
              "/Canvas/Menu/Play is interactable");
    // An object without any selectable control is an error of its own, not a case of being not
    // interactable.
    EXPECT_EQ(Run("expect interactable MenuView.title"),
              "no selectable control on /Canvas/Menu/Title");
}

TEST_F(Console, ExpectLogLooksAtLinesWrittenSinceTheLastExpectLog) {
    runtime.GetLog().Warning("LOAD AD");
    runtime.GetLog().Error("Unknown description screen ID -> 9");
    // A match moves the mark past everything written so far, not just past the matching line.
    // "LOAD AD" was written before it and is gone as well, so the next line finds 0 lines to
    // search.
    EXPECT_EQ(Run("expect log description screen ID -> 9"), "");
    EXPECT_EQ(Run("expect log LOAD AD"),
              "none of the 0 lines written since the last expect log contains it");
    EXPECT_EQ(Run("expect nolog LOAD AD"), "");
    runtime.GetLog().Info("CALT -> 4");
    EXPECT_EQ(Run("expect nolog CALT"), "the log line \"CALT -> 4\" contains it");
    // nolog does not move the mark.
    EXPECT_EQ(Run("expect log CALT -> 4"), "");
}

TEST_F(Console, LogCountCountsLinesSinceTheLastExpectLogWithoutMovingTheMark) {
    runtime.GetLog().Info("LOAD INTER");
    runtime.GetLog().Warning("LOAD INTER again");
    runtime.GetLog().Info("LOAD REWARDED");
    // Lines are counted by what they contain, whatever their level: one info and one warning make
    // 2. Repeating the same check below still gives 2, because neither a passing nor a failing
    // logcount moves the mark.
    EXPECT_EQ(Run("expect logcount 2 LOAD INTER"), "");
    EXPECT_EQ(Run("expect logcount 0 CALT"), "");
    EXPECT_EQ(Run("expect logcount 1 LOAD INTER"),
              "2 lines written since the last expect log contain it: \"LOAD INTER\", "
              "\"LOAD INTER again\"");
    EXPECT_EQ(Run("expect logcount 1 CALT"),
              "no line written since the last expect log contains it");
    EXPECT_EQ(Run("expect logcount 2 LOAD INTER"), "");
    // This match moves the mark, so the three earlier lines containing "LOAD" drop out and the
    // next count is 0.
    EXPECT_EQ(Run("expect log LOAD REWARDED"), "");
    EXPECT_EQ(Run("expect logcount 0 LOAD"), "");
    for (int i = 0; i < 7; ++i) {
        runtime.GetLog().Info("tick " + std::to_string(i));
    }
    // The message quotes the first five matches and sums up the rest: 7 lines give five quotes
    // "and 2 more".
    EXPECT_EQ(Run("expect logcount 6 tick"),
              "7 lines written since the last expect log contain it: \"tick 0\", \"tick 1\", "
              "\"tick 2\", \"tick 3\", \"tick 4\" and 2 more");
}

TEST_F(Console, AWorldsOwnCaptureKeepsLinesWrittenBeforeTheConsoleWasMade) {
    // Made before the warning is written, so it holds that line; declared before both consoles, it
    // also outlives them.
    Engine::LogCapture early(runtime.GetLog());
    runtime.GetLog().Warning("before the console");
    ConsoleWorld world = World();
    // Console alone means the fixture in these tests, so the class is spelled out in full. This
    // one gets no capture from the test and sees only lines written after it was made.
    Platform::Console::Console fromNow(world, out);
    world.log = &early;
    Platform::Console::Console fromEarly(world, out);
    std::string error;
    const auto command = ParseCommand("expect logcount 1 before the console", error);
    ASSERT_TRUE(command) << error;
    // Execute gives a value that tests true when the command failed. The console with the early
    // capture finds its one line and passes; the other finds none and fails.
    EXPECT_FALSE(fromEarly.Execute(*command));
    EXPECT_TRUE(fromNow.Execute(*command));
}

// Each line looks at the file as it stands, so the values set halfway through are seen by the same
// console. A missing file fails a check for a value but satisfies nopref.
TEST_F(Console, PrefsAreReadFromTheFileOnDisk) {
    EXPECT_EQ(Run("expect pref soundLv 1"),
              "there is no preference file yet (" + (data / "preferences.txt").string() + ")");
    EXPECT_EQ(Run("expect nopref soundLv"), "");
    Engine::Testing::PlainDurableFiles files;
    Engine::Preferences prefs(data / "preferences.txt", runtime.GetLog(), files);
    ASSERT_TRUE(prefs.SetFloat("soundLv", 0.3f));
    ASSERT_TRUE(prefs.SetString("locale", "pt BR"));
    ASSERT_TRUE(prefs.SetInt("count", 3));
    // Numbers are compared by value, not by spelling: 0.30 and .3 match a stored 0.3, and 3.0
    // matches the int 3. Text that is no number, like "loud", simply does not match. Strings must
    // match whole, spaces included, and keys are case sensitive, so "soundlv" is absent although
    // "soundLv" is set.
    const struct {
        const char* line;
        const char* found;
    } cases[] = {
        {"expect pref soundLv 0.3", ""},
        {"expect pref soundLv 0.30", ""},
        {"expect pref soundLv .3", ""},
        {"expect pref soundLv 0.4", "soundLv holds the float 0.300000"},
        {"expect pref soundLv loud", "soundLv holds the float 0.300000"},
        {"expect pref locale pt BR", ""},
        {"expect pref locale pt", "locale holds the string \"pt BR\""},
        {"expect pref count 3", ""},
        {"expect pref count 3.0", ""},
        {"expect pref count 4", "count holds the int 3"},
        {"expect pref volume 1",
         "the preference file has no key \"volume\" (its keys: count, locale, soundLv)"},
        {"expect nopref volume", ""},
        {"expect nopref soundlv", ""},
        {"expect nopref locale", "the preference file holds \"locale\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line), c.found) << c.line;
    }
}

TEST_F(Console, FilesMatchWildcardsRelativeToTheDataFolder) {
    Engine::Testing::TempFolder::Write(data / "addons" / "larkspur_garden_snail.mcaddon", "zip");
    // A folder counts as a match too, so plain "addons" passes. The question mark stands for one
    // character, here the g of "garden". When nofile fails it names the file that was found.
    const struct {
        const char* line;
        const char* found;
    } cases[] = {
        {"expect file addons/larkspur_garden_snail.mcaddon", ""},
        {"expect file addons/*.mcaddon", ""},
        {"expect file addons", ""},
        {"expect file */larkspur_?arden_snail.*", ""},
        {"expect nofile downloads/*", ""},
        {"expect nofile addons/*.mcpack", ""},
        {"expect nofile addons/*snail*",
         "the data folder holds addons/larkspur_garden_snail.mcaddon"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line), c.found) << c.line;
    }
    EXPECT_NE(Run("expect file addons/*.zip").find("matches it"), std::string::npos);
}

TEST_F(Console, OpenedComparesPathsRelativeToTheDataFolder) {
    EXPECT_EQ(Run("expect opened addons/*"), "the file opener was asked to open nothing");
    // A path inside the data folder is compared and reported relative to it, while one outside
    // keeps its full form. That is why "file.txt" counts as not opened although
    // /elsewhere/file.txt was.
    fileOpener.OpenFile(nullptr, (data.Path() / "addons" / "larkspur_night_sky.mcpack").string());
    fileOpener.OpenFile(nullptr, "/elsewhere/file.txt");
    EXPECT_EQ(Run("expect opened addons/larkspur_night_sky.mcpack"), "");
    EXPECT_EQ(Run("expect opened addons/*.mcpack"), "");
    EXPECT_EQ(Run("expect opened addons/other.mcpack"),
              "the file opener was asked to open addons/larkspur_night_sky.mcpack, "
              "/elsewhere/file.txt");
    EXPECT_EQ(Run("expect notopened addons/other.mcpack"), "");
    EXPECT_EQ(Run("expect notopened file.txt"), "");
    EXPECT_EQ(Run("expect notopened addons/*"),
              "the file opener was asked to open \"addons/larkspur_night_sky.mcpack\"");
}

TEST_F(Console, UrlsAreComparedExactlyAndNoUrlMeansNoneSinceStart) {
    EXPECT_EQ(Run("expect nourl"), "");
    EXPECT_EQ(Run("expect url https://example.org/privacy"),
              "the URL opener was asked to open nothing");
    urlOpener.OpenUrl("https://example.org/privacy?lang=de");
    EXPECT_EQ(Run("expect url https://example.org/privacy?lang=de"), "");
    // Wildcards are ordinary characters of a URL.
    EXPECT_EQ(Run("expect url https://example.org/privacy?lang=d?"),
              "the URL opener was asked to open \"https://example.org/privacy?lang=de\"");
    EXPECT_EQ(Run("expect nourl"),
              "the URL opener was asked to open \"https://example.org/privacy?lang=de\"");
    // Files opened are not URLs.
    fileOpener.OpenFile(nullptr, (data.Path() / "addons" / "a.mcpack").string());
    EXPECT_EQ(Run("expect url addons/a.mcpack"),
              "the URL opener was asked to open \"https://example.org/privacy?lang=de\"");
}

TEST_F(Console, AdCommandsDriveTheSimulatedNetwork) {
    // The first lines run before the network is initialised and check the answers for the empty
    // state. Initialising and loading take simulated time, hence a wait after each before the
    // rewarded ad is ready to show.
    EXPECT_EQ(Run("expect noad"), "");
    EXPECT_EQ(Run("expect banner shown"), "the app has not asked to show or hide the banner");
    EXPECT_EQ(Run("ads close"), "no full-screen ad is up");
    EXPECT_EQ(Run("ads reward"), "no full-screen ad is up");
    const std::array<std::string, 1> units{"rewarded-unit"};
    ads->SetSdkKey("test-key");
    ads->InitializeSdk(units);
    EXPECT_EQ(Run("wait 1"), "");
    ads->LoadRewardedAd("rewarded-unit");
    ads->CreateBanner("banner-unit", Engine::BannerPosition::BottomCenter);
    ads->ShowBanner("banner-unit");
    // What counts is the app's last request, so this holds straight after ShowBanner, before
    // another frame has run.
    EXPECT_EQ(Run("expect banner shown"), "");
    EXPECT_EQ(Run("expect banner hidden"), "the last request was to show the banner");
    EXPECT_EQ(Run("wait 1"), "");
    ASSERT_TRUE(ads->IsRewardedAdReady("rewarded-unit"));
    ads->ShowRewardedAd("rewarded-unit");
    EXPECT_EQ(Run("expect ad rewarded"), "");
    EXPECT_EQ(Run("expect ad interstitial"), "an ad of format rewarded is up");
    EXPECT_EQ(Run("expect noad"), "an ad of format rewarded is up");
    // Granting the reward also takes the ad down, as the next line checks.
    EXPECT_EQ(Run("ads reward"), "");
    EXPECT_EQ(Run("expect noad"), "");

    EXPECT_EQ(Run("ads fill rewarded off"), "");
    EXPECT_EQ(Run("ads displayfail all on"), "");
    EXPECT_EQ(Run("ads init off"), "");
    EXPECT_EQ(Run("ads initdelay 2.5"), "");
    EXPECT_EQ(Run("ads latency 0.5"), "");
    // Taken after all five lines to see them together. Switching off the fill for rewarded leaves
    // interstitial filled, while "all" reaches every format, with banner as the sample.
    const SimAdSettings settings = ads->Settings();
    EXPECT_FALSE(settings.fill[Engine::AdFormatIndex(Engine::AdFormat::Rewarded)]);
    EXPECT_TRUE(settings.fill[Engine::AdFormatIndex(Engine::AdFormat::Interstitial)]);
    EXPECT_TRUE(settings.displayFail[Engine::AdFormatIndex(Engine::AdFormat::Banner)]);
    EXPECT_FALSE(settings.initEnabled);
    EXPECT_DOUBLE_EQ(settings.initDelaySeconds, 2.5);
    EXPECT_DOUBLE_EQ(settings.loadLatencySeconds, 0.5);
}

TEST_F(Console, CommandsWithoutTheirBackendFailAndSaySo) {
    // A backend this world does not have makes the command fail with a reason; it is not skipped
    // in silence, so a script cannot pass by accident.
    EXPECT_EQ(Run("game installed off"), "no game plug-in in this run");
    EXPECT_EQ(Run("plugin hold"), "no game plug-in in this run");
    EXPECT_EQ(Run("review infofail on"), "no simulated review service in this run");
    EXPECT_EQ(Run("screenshot shot.png"), "no renderer for screenshots in this run");
}

TEST_F(Console, DumpShowsScreensBannerAdAndTheLastLogLines) {
    runtime.GetLog().Warning("REWARDED LOADED");
    EXPECT_EQ(Run("frames 2"), "");
    EXPECT_EQ(Run("dump"), "");
    // The dump goes to the output stream, while Run returns only the outcome, so the text is read
    // from there.
    const std::string text = out.str();
    for (const char* part :
         {"=== dump at frame 2", "active screens:", "MenuView  /Canvas/Menu",
          "page record:", "banner: no request yet", "ad up: none", "[warning] REWARDED LOADED"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    EXPECT_EQ(text.find("/Canvas/Hidden"), std::string::npos) << "inactive views are not screens";
}

}  // namespace
}  // namespace Larkspur::Platform::Console::Testing
