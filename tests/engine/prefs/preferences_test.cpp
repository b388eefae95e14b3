#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/files/file_error.h"
#include "engine/prefs/preferences.h"
#include "tests/support/plain_durable_files.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Fails every replacement as a full disk would, so the store's own handling of a failed
// write shows; the steps inside a replacement are tested on the platform's implementation.
class FullDisk final : public DurableFiles {
public:
    // The failure is thrown, not returned, so a setter can only answer false if the store catches
    // it.
    std::optional<FileError> Replace(const fs::path& path, std::string_view) override {
        throw FileError("Cannot write", path, ENOSPC);
    }
    // Gives no contents even where the file exists, so a value read back from a store on this disk
    // was set during the run.
    std::optional<std::string> Read(const fs::path&, std::size_t) override { return {}; }
    std::size_t RemoveLeftovers(const fs::path&) override { return 0; }
};

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Process id and test name make the directory unique, so tests running in parallel processes do
// not touch each other's files.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() : capture(log) {
        log.SetEchoToStderr(false);
        dir = fs::temp_directory_path() /
              ("larkspur-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died before its destructor may have left files
        // under this very name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.txt";
    }
    ~PreferencesTest() override { fs::remove_all(dir); }

    // Must stay declared before the capture, which is constructed from it: members are initialised
    // in the order of declaration.
    Log log;
    LogCapture capture;
    Testing::PlainDurableFiles files;
    fs::path dir;
    fs::path file;
};

TEST_F(PreferencesTest, EveryWriteIsOnDiskWhenTheCallReturns) {
    Preferences prefs(file, log, files);
    EXPECT_FALSE(prefs.HasKey("soundLv"));
    ASSERT_TRUE(prefs.SetFloat("soundLv", 0.3f));
    // Tab and newline separate fields and entries in the file, so this value survives only if it
    // is escaped on writing and restored on reading.
    ASSERT_TRUE(prefs.SetString("locale", "pt\twith\ttabs\nand lines"));
    ASSERT_TRUE(prefs.SetInt("launches", -4));

    std::string error;
    // Read while the first store is still alive, so the values cannot have been written by its
    // destructor.
    const auto onDisk = Preferences::ReadFile(file, error);
    ASSERT_TRUE(onDisk) << error;
    // An exact comparison: 0.3 has no exact binary form, so the text in the file must carry enough
    // digits to give the same float again.
    EXPECT_EQ(std::get<float>(onDisk->at("soundLv")), 0.3f);

    Preferences reopened(file, log, files);
    EXPECT_EQ(reopened.GetFloat("soundLv"), 0.3f);
    EXPECT_EQ(reopened.GetString("locale"), "pt\twith\ttabs\nand lines");
    EXPECT_EQ(reopened.GetInt("launches"), -4);
    // A key that holds another type answers with the caller's fallback and is not converted.
    EXPECT_EQ(reopened.GetString("soundLv", "other type"), "other type");
}

TEST_F(PreferencesTest, ACorruptFileIsReportedOnceKeptAsABackupAndTreatedAsEmpty) {
    {
        // The inner scope closes the stream, so the text is flushed before the store reads the
        // file.
        std::ofstream out(file);
        out << "# larkspur preferences 1\nf\tsoundLv\tloud\n";
    }
    Preferences prefs(file, log, files);
    EXPECT_FALSE(prefs.HasKey("soundLv"));
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "line 2: bad float"));
    const fs::path backup = file.string() + ".corrupt";
    ASSERT_TRUE(fs::exists(backup));

    ASSERT_TRUE(prefs.SetFloat("soundLv", 1.0f));
    std::ifstream kept(backup);
    std::string firstLine;
    std::getline(kept, firstLine);
    EXPECT_EQ(firstLine, "# larkspur preferences 1") << "the backup is never overwritten";
    Preferences again(file, log, files);
    EXPECT_EQ(again.GetFloat("soundLv"), 1.0f);
    // Still the one line from the first load: neither the save nor the reopening adds a message.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

// The backup takes the first name that nothing holds: never another backup, nor a link whose
// target is gone (which a check for the name would take as free).
TEST_F(PreferencesTest, TheBackupOfACorruptFileReplacesNoOtherFile) {
    const fs::path link = file.string() + ".corrupt";
    const fs::path earlier = file.string() + ".corrupt.1";
    fs::create_symlink(dir / "gone", link);
    std::ofstream(earlier) << "an earlier backup";
    // The unnamed stream closes at the end of the statement, so the contents are on disk when the
    // store opens.
    std::ofstream(file) << "not a preferences file";
    Preferences prefs(file, log, files);
    // The link holds .corrupt and the earlier backup holds .corrupt.1, so .corrupt.2 is the first
    // free name.
    const fs::path backup = file.string() + ".corrupt.2";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "The old file is kept as " + backup.string()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), dir / "gone");
    EXPECT_EQ(ReadAll(earlier), "an earlier backup");
    EXPECT_EQ(ReadAll(backup), "not a preferences file");
    // The corrupt file is moved, not copied: its old path stays empty until a save.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PreferencesTest, ParseRejectsDamagedFiles) {
    // The last five have a good header and one bad entry: an unknown type letter, a fraction for
    // an int, the unknown escape \e, an empty key, and a line without tabs.
    const char* damaged[] = {
        "",
        "not a header\n",
        "# larkspur preferences 1\nf\tsoundLv\t0.5\n\n",       // a blank line is not an entry
        "\xEF\xBB\xBF\xEF\xBB\xBF# larkspur preferences 1\n",  // one mark, not two
        "# larkspur preferences 1\nx\tkey\t1\n",
        "# larkspur preferences 1\ni\tkey\t1.5\n",
        "# larkspur preferences 1\ns\tkey\tbad\\escape\n",
        "# larkspur preferences 1\nf\t\t1\n",
        "# larkspur preferences 1\nno tabs here\n",
    };
    for (const char* text : damaged) {
        // Fresh for each text, so a message left from the case before cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(Preferences::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(PreferencesTest, WhatEditorsAndOtherToolsWriteKeepsItsSettings) {
    const char* forms[] = {
        "# larkspur preferences 1\r\nf\tsoundLv\t0.5\r\ns\tlocale\tde\r\n",        // Windows
        "\xEF\xBB\xBF# larkspur preferences 1\nf\tsoundLv\t0.5\ns\tlocale\tde\n",  // mark
        "# larkspur preferences 1\nf\tsoundLv\t0.5\ns\tlocale\tde",  // no final newline
        "\xEF\xBB\xBF# larkspur preferences 1\r\nf\tsoundLv\t0.5\r\ns\tlocale\tde",
    };
    for (const char* text : forms) {
        std::string error;
        const auto entries = Preferences::Parse(text, error);
        ASSERT_TRUE(entries) << error;
        EXPECT_EQ(std::get<float>(entries->at("soundLv")), 0.5f);
        EXPECT_EQ(std::get<std::string>(entries->at("locale")), "de") << "no '\\r' is kept";
    }
    // An escaped carriage return inside a value is the value's own.
    std::string error;
    // The value is the letter a, an escaped return, then a raw one. The raw return belongs to the
    // line end and is dropped; the escape becomes the return that is kept.
    const auto entries = Preferences::Parse("# larkspur preferences 1\r\ns\tk\ta\\r\r\n", error);
    ASSERT_TRUE(entries) << error;
    EXPECT_EQ(std::get<std::string>(entries->at("k")), "a\r");
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheValueForThisRunAndTheFileAsItWas) {
    {
        Preferences good(file, log, files);
        ASSERT_TRUE(good.SetFloat("soundLv", 0.25f));
    }
    FullDisk full;
    Preferences prefs(file, log, full);
    EXPECT_FALSE(prefs.SetFloat("soundLv", 0.75f));
    EXPECT_EQ(prefs.GetFloat("soundLv"), 0.75f) << "the value stays for this run";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Could not save preferences: Cannot write " +
                                                      file.string() + ": No space left on device"));
    // A new store on working files shows what the disk holds: the 0.25 from before the failed
    // save.
    Preferences reread(file, log, files);
    EXPECT_EQ(reread.GetFloat("soundLv"), 0.25f);
}

TEST_F(PreferencesTest, EveryFailedSaveReachesTheHandlerWithItsCause) {
    FullDisk full;
    Preferences prefs(file, log, full);
    std::vector<FileFault> told;
    prefs.SetSaveFailedHandler([&](const FileError& failure) { told.push_back(failure.Fault()); });
    EXPECT_FALSE(prefs.SetFloat("soundLv", 0.5f));
    EXPECT_FALSE(prefs.SetString("locale", "de"));
    // The same cause twice gives two calls: repeated failures are not merged.
    EXPECT_EQ(told, (std::vector<FileFault>{FileFault::NoSpace, FileFault::NoSpace}));
    // A null handler switches the reports off; the setter still returns false, but the count stays
    // at two.
    prefs.SetSaveFailedHandler(nullptr);
    EXPECT_FALSE(prefs.SetFloat("soundLv", 0.5f));
    EXPECT_EQ(told.size(), 2u);
}

// A file the store cannot read (here refused, as EACCES) may hold every setting: it is not
// taken for corrupt, not moved aside, and no save of this run replaces it.
class RefusedFile final : public DurableFiles {
public:
    // Only counts the call, so a count of zero proves that the store did not even attempt a save.
    std::optional<FileError> Replace(const fs::path&, std::string_view) override {
        ++replaced;
        return std::nullopt;
    }
    std::optional<std::string> Read(const fs::path& path, std::size_t) override {
        throw FileError("Cannot read", path, EACCES);
    }
    std::size_t RemoveLeftovers(const fs::path&) override { return 0; }
    int replaced = 0;
};

TEST_F(PreferencesTest, AnUnreadableFileIsAnErrorThatKeepsTheFileNotCorruption) {
    {
        Preferences good(file, log, files);
        ASSERT_TRUE(good.SetFloat("soundLv", 0.25f));
    }
    RefusedFile refused;
    Preferences prefs(file, log, refused);
    EXPECT_FALSE(prefs.HasKey("soundLv"));
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "cannot be read (Cannot read " + file.string() + ": Permission denied)"));
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "unreadable"));
    std::optional<FileFault> told;
    // Set after the load has failed, so what it hears comes from SetFloat below. The fault is the
    // read's missing permission, since Replace is not called.
    prefs.SetSaveFailedHandler([&](const FileError& failure) { told = failure.Fault(); });
    EXPECT_FALSE(prefs.SetFloat("soundLv", 0.75f));
    EXPECT_EQ(prefs.GetFloat("soundLv"), 0.75f) << "the value stays for this run";
    EXPECT_EQ(told, FileFault::NoPermission);
    EXPECT_EQ(refused.replaced, 0);
    EXPECT_EQ(Preferences(file, log, files).GetFloat("soundLv"), 0.25f);
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
}

}  // namespace
}  // namespace Engine
