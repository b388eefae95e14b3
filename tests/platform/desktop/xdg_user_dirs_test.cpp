/*
 * Tests how the download folder is found, at two levels. FindUserDir gets the text of a user-dirs
 * file, a key and a home folder as arguments, so its table of cases needs no disk.
 * UserDownloadFolder runs against a temporary home, with HOME and XDG_CONFIG_HOME set by the
 * fixture or the test, and is checked for which file it reads and what it falls back to. It
 * returns the folder and gives a reason for a fallback through its string argument.
 */
#include "platform/desktop/xdg_user_dirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Engine::Testing::ScopedEnvironment;
using Engine::Testing::TempFolder;

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits and underscores.
struct DirsCase {
    const char* name;
    std::string text;
    std::optional<std::string> folder;  // none: no line gives one
};

class FindUserDirTest : public testing::TestWithParam<DirsCase> {};

TEST_P(FindUserDirTest, ReadsTheValueAsTheConventionWritesIt) {
    const auto found = FindUserDir(GetParam().text, "DOWNLOAD", "/home/ann");
    // The message dereferences found only when the check fails, which is just when it holds a
    // value.
    if (!GetParam().folder) {
        EXPECT_FALSE(found) << *found;
        return;
    }
    // Stops here on an empty result, as the next line dereferences it.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->string(), *GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FindUserDirTest,
    testing::Values(
        DirsCase{"HomeRelative",
                 "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                 "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n",
                 "/home/ann/Téléchargements"},
        DirsCase{"Absolute", "XDG_DOWNLOAD_DIR=\"/srv/incoming\"", "/srv/incoming"},
        DirsCase{"EscapedQuoteBackslashAndDollar",
                 R"(XDG_DOWNLOAD_DIR="$HOME/My \"Files\" \\ \$5")", R"(/home/ann/My "Files" \ $5)"},
        DirsCase{"BlanksAroundTheEqualsSign", " \tXDG_DOWNLOAD_DIR \t= \t\"$HOME/a b\"  # x",
                 "/home/ann/a b"},
        DirsCase{"TheLastLineCounts", "XDG_DOWNLOAD_DIR=\"/one\"\nXDG_DOWNLOAD_DIR=\"/two\"\n",
                 "/two"},
        DirsCase{"CarriageReturnsAfterTheQuote", "XDG_DOWNLOAD_DIR=\"$HOME/dl\"\r\n",
                 "/home/ann/dl"},
        DirsCase{"RelativeValueIsSkipped", "XDG_DOWNLOAD_DIR=\"Downloads2\"", std::nullopt},
        DirsCase{"HomeWithoutSlashIsSkipped", "XDG_DOWNLOAD_DIR=\"$HOMEx/dl\"", std::nullopt},
        DirsCase{"UnquotedValueIsSkipped", "XDG_DOWNLOAD_DIR=$HOME/dl", std::nullopt},
        DirsCase{"CommentedOut", "# XDG_DOWNLOAD_DIR=\"/x\"", std::nullopt},
        DirsCase{"OtherNamesDoNotMatch",
                 "XDG_DOWNLOADS_DIR=\"/x\"\nXDG_DOWNLOAD_DIRS=\"/y\"\nXDG_DOCUMENTS_DIR=\"/z\"",
                 std::nullopt},
        DirsCase{"Empty", "", std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class UserDownloadFolderTest : public testing::Test {
protected:
    // Unsetting XDG_CONFIG_HOME keeps a value from the session that runs the tests from leading to
    // a real user-dirs.dirs.
    UserDownloadFolderTest() {
        environment.Set("HOME", (temp / "home").string());
        environment.Unset("XDG_CONFIG_HOME");
    }
    // For calls that should have nothing to report: a reason in problem fails the test, whatever
    // folder comes back.
    std::filesystem::path Folder() {
        std::string problem;
        auto folder = UserDownloadFolder(problem);
        EXPECT_EQ(problem, "");
        return folder;
    }
    ScopedEnvironment environment;
    TempFolder temp;
};

// A missing file is the normal case, so Folder() also checks that no problem is reported for it.
TEST_F(UserDownloadFolderTest, WithoutAFileItIsDownloadsInHome) {
    EXPECT_EQ(Folder(), temp / "home" / "Downloads");
}

TEST_F(UserDownloadFolderTest, TheFileInTheConfigFolderNamesIt) {
    TempFolder::Write(temp / "home" / ".config" / "user-dirs.dirs",
                      "XDG_DOWNLOAD_DIR=\"$HOME/Загрузки\"\n");
    EXPECT_EQ(Folder(), temp / "home" / "Загрузки");

    // Both files exist from here on and name different folders, so the result tells which one was
    // read.
    environment.Set("XDG_CONFIG_HOME", (temp / "config").string());
    TempFolder::Write(temp / "config" / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"/srv/dl\"\n");
    EXPECT_EQ(Folder(), "/srv/dl");

    // A relative XDG_CONFIG_HOME is not to be used: the one in HOME counts again.
    environment.Set("XDG_CONFIG_HOME", "config");
    EXPECT_EQ(Folder(), temp / "home" / "Загрузки");
}

// What sits at the file's name never stops the start: a FIFO is not waited on, a device is
// not read without end, a folder is not an error that ends it. The usual folder is used and
// the reason given.
TEST_F(UserDownloadFolderTest, AFileThatIsNoRegularFileGivesDownloadsInHomeAndSaysWhy) {
    const auto file = temp / "home" / ".config" / "user-dirs.dirs";
    std::filesystem::create_directories(file.parent_path());
    // Each entry puts one kind of thing at the file's name and gives the cause expected in the
    // message.
    const std::pair<std::function<void()>, std::string> plants[] = {
        {[&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "it is not a regular file"},
        {[&] { std::filesystem::create_symlink("/dev/zero", file); }, "it is not a regular file"},
        {[&] { std::filesystem::create_directory(file); }, "it is a folder, not a file"},
    };
    for (const auto& [plant, cause] : plants) {
        // Clears what the round before planted, since mkfifo, create_symlink and create_directory
        // cannot take a name in use. For the link this removes the link itself, not /dev/zero.
        std::filesystem::remove(file);
        // An ASSERT that fails inside a plant leaves only the lambda; the checks below still run.
        plant();
        std::string problem;
        EXPECT_EQ(UserDownloadFolder(problem), temp / "home" / "Downloads");
        EXPECT_EQ(problem, "Cannot read " + file.string() + ": " + cause + "; saving to " +
                               (temp / "home" / "Downloads").string());
    }
}

// An unset HOME and a relative one are treated alike: an empty path, and no problem text either.
TEST_F(UserDownloadFolderTest, WithoutAnAbsoluteHomeThereIsNone) {
    environment.Unset("HOME");
    EXPECT_TRUE(Folder().empty());
    environment.Set("HOME", "relative/home");
    EXPECT_TRUE(Folder().empty());
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
