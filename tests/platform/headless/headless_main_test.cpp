/*
 * Drives RunHeadless inside the test process and judges it by its exit code and by what it writes
 * to the two streams. The fixture lays out a minimal scene and translations, and a test then
 * changes files or options before it starts a run. Most runs go through Run, which writes the
 * script to a file first; the tests of a missing script and of commands from the input call
 * RunHeadless themselves. Options and both streams are kept from one run to the next within a
 * test.
 */
#include "platform/headless/headless_main.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/localization/language_files.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

using Engine::Testing::TempFolder;

// The program's headless path on a tiny assets folder of its own: engine objects only.
class HeadlessMain : public ::testing::Test {
protected:
    // The data folder is named one level below the temporary one and is not created here, so a
    // test can check that the run makes it.
    HeadlessMain() {
        TempFolder::Write(assets / "scene.json", R"({
  "objects": [
    { "name": "Core", "children": [ { "name": "Popup", "active": false } ] }
  ]
})");
        WriteTranslations("key,en,de\nlocale_name,English,Deutsch\nfile_saved,Saved,Gespeichert\n");
        options.headless = true;
        options.assetsDir = assets.Path().string();
        options.dataDir = (data / "data").string();
    }

    // As the build packages them.
    void WriteTranslations(const std::string& csv) {
        // Writes one file for each part of the split table, under the name that comes with it. A
        // test can then replace a single language, as the one with the broken de.csv does.
        for (const auto& [name, contents] : Engine::SplitByLanguage("translations.csv", csv)) {
            TempFolder::Write(assets / "localization" / "translations" / name, contents);
        }
    }

    // Can be called more than once in a test: the script is overwritten, while out and errors keep
    // the text of earlier runs.
    int Run(const std::string& script) {
        TempFolder::Write(scripts / "run.larkspur", script);
        options.script = (scripts / "run.larkspur").string();
        // Left empty, so the commands can come only from the script.
        std::istringstream in;
        return RunHeadless(options, nullptr, in, out, errors);
    }

    TempFolder assets;
    TempFolder data;
    TempFolder scripts;
    AppOptions options;
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(HeadlessMain, AScriptRunsOnTheLoadedSceneAndExitsZero) {
    EXPECT_EQ(Run("expect active /Core\nexpect inactive /Core/Popup\nwait 1\ndump\n"), 0)
        << errors.str();
    // The dump is at frame 60 because "wait 1" lasts 60 frames, and the two checks before it take
    // none.
    EXPECT_NE(out.str().find("=== dump at frame 60"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("ad network: not initialized"), std::string::npos) << out.str();
}

TEST_F(HeadlessMain, AFailedCommandExitsOneWithItsLineAndWhatWasFound) {
    EXPECT_EQ(Run("frames 1\nexpect active /Core/Popup\n"), 1);
    // The failing command is the second line of the script, hence ":2:" after the file name.
    EXPECT_NE(errors.str().find("run.larkspur:2: expect active /Core/Popup\n  found: "
                                "/Core/Popup is inactive"),
              std::string::npos)
        << errors.str();
}

TEST_F(HeadlessMain, LinesWrittenWhileTheSceneLoadsCountForTheLogChecks) {
    // The preference store reads its file while the app starts, before the first frame.
    const auto corrupt = [this] {
        TempFolder::Write(data / "data" / "preferences.txt", "not a preferences file\n");
    };
    corrupt();
    // The order of the checks matters: the warning counts once at first, and by the last line the
    // same warning counts no more.
    EXPECT_EQ(Run("expect logcount 1 is unreadable\n"
                  "expect log is unreadable\n"
                  "expect logcount 0 is unreadable\n"),
              0)
        << errors.str();
    // Planted again so that the second start meets the unreadable file whatever the first run left
    // there.
    corrupt();
    EXPECT_EQ(Run("expect nolog is unreadable\n"), 1);
    EXPECT_NE(errors.str().find("found: the warning line \"Preferences file "), std::string::npos)
        << errors.str();
}

TEST_F(HeadlessMain, TheDataFolderIsTheOneGivenAndDownloadsGoInsideIt) {
    EXPECT_EQ(Run("expect nofile downloads\n"), 0) << errors.str();
    EXPECT_TRUE(std::filesystem::is_directory(data / "data"));
}

TEST_F(HeadlessMain, ABrokenSceneStopsTheStartAndNamesTheFile) {
    // The misspelt key "nam" has to be refused, not skipped as unknown.
    TempFolder::Write(assets / "scene.json", R"({ "objects": [ { "nam": "Core" } ] })");
    EXPECT_EQ(Run("frames 1\n"), 1);
    EXPECT_NE(errors.str().find("larkspur: the app cannot start: scene.json"), std::string::npos)
        << errors.str();
}

TEST_F(HeadlessMain, ABrokenFileOfTheLanguageShownStopsTheStartAndNamesIt) {
    // The quote that is never closed stands in row 2 as its third character, after "a" and the
    // comma, which gives the 2:3 in the message expected below.
    TempFolder::Write(assets / "localization" / "translations" / "de.csv", "key,de\na,\"b\n");
    options.locale = "en";
    EXPECT_EQ(Run("frames 1\n"), 0) << errors.str();  // German is never read
    // A locale with a region uses the file of its language: de_DE reads de.csv and so meets the
    // broken cell.
    options.locale = "de_DE";
    EXPECT_EQ(Run("frames 1\n"), 1);
    EXPECT_NE(errors.str().find("larkspur: the app cannot start: "
                                "localization/translations/de.csv:2:3: unterminated quoted cell"),
              std::string::npos)
        << errors.str();
}

TEST_F(HeadlessMain, AMissingScriptFailsBeforeAnythingStarts) {
    // Run would create the script it is given, so the missing one is set here by hand.
    options.script = (scripts / "missing.larkspur").string();
    std::istringstream in;
    EXPECT_EQ(RunHeadless(options, nullptr, in, out, errors), 1);
    EXPECT_NE(errors.str().find("cannot read the script"), std::string::npos);
}

TEST_F(HeadlessMain, WithoutAScriptCommandsComeFromTheInput) {
    std::istringstream in("frames 2\nexpect active /Core\n");
    EXPECT_EQ(RunHeadless(options, nullptr, in, out, errors), 0) << errors.str();
}

TEST_F(HeadlessMain, WithoutADataFolderARunUsesAFreshTemporaryOneAndRemovesIt) {
    options.dataDir.reset();
    // The dump does not show the folder; the preference path in a failure message does.
    EXPECT_EQ(Run("expect pref soundLv 1\n"), 1);
    const std::string text = errors.str();
    // Cuts out the path between the brackets. In "x (/tmp/a/p)" open is 2 and the closing bracket
    // is at 11, so 8 characters from position 3 give "/tmp/a/p".
    const std::size_t open = text.find("(/");
    ASSERT_NE(open, std::string::npos) << text;
    const std::filesystem::path prefs(text.substr(open + 1, text.find(')', open) - open - 1));
    EXPECT_NE(prefs.string().find("larkspur-data-"), std::string::npos) << prefs;
    // Checks the folder and not just the file, since the preference file might never have been
    // written.
    EXPECT_FALSE(std::filesystem::exists(prefs.parent_path())) << "removed at the end";
}

}  // namespace
}  // namespace Larkspur::Platform
