/*
 * Checks that preferences reach the disk on every set, survive reopening, and outlast damaged
 * files and failed writes. Each test works on one file in its own temporary directory and reads
 * log messages through a capture. Failures are injected by a FileOps wrapper handed to the store,
 * after which a second store on the ordinary operations shows what the file really holds.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Passes every call through, except that the n-th call of one kind fails. Writes go out in
// small pieces, so a store takes several writes and "the n-th write" means something.
class FailingFileOps final : public FileOps {
public:
    enum class Step { None, Open, Write, Sync, Rename };
    // nth counts from 1 and only calls of the failing kind.
    FailingFileOps(Step failing, int nth) : failing(failing), nth(nth) {}

    // A fault is returned as an errno value and the real operation is skipped, so a failed open
    // leaves no descriptor to close.
    int Open(const fs::path& p, int& fd) override {
        return Fails(Step::Open) ? EACCES : SystemFileOps().Open(p, fd);
    }
    int Write(int fd, const char* d, std::size_t n, std::size_t& w) override {
        if (Fails(Step::Write)) {
            return ENOSPC;
        }
        // At most 8 bytes go out per call and w tells how many, so the caller has to loop. The
        // header line with its newline is 25 bytes and needs four writes by itself, which makes a
        // fourth write certain to happen.
        return SystemFileOps().Write(fd, d, std::min<std::size_t>(n, 8), w);
    }
    int Sync(int fd) override { return Fails(Step::Sync) ? EIO : SystemFileOps().Sync(fd); }
    int Close(int fd) override { return SystemFileOps().Close(fd); }
    int Rename(const fs::path& a, const fs::path& b) override {
        return Fails(Step::Rename) ? EXDEV : SystemFileOps().Rename(a, b);
    }
    int SyncDirectory(const fs::path& d) override { return SystemFileOps().SyncDirectory(d); }
    int Remove(const fs::path& p) override { return SystemFileOps().Remove(p); }

    Step failing;
    int nth;

private:
    // The count moves only when the step matches, and equality makes exactly one call fail: with
    // nth 2 the first call passes, the second fails and the third passes again.
    bool Fails(Step step) { return step == failing && ++seen[static_cast<int>(step)] == nth; }
    // Indexed by Step, so it needs one entry for each enumerator, None included.
    int seen[5] = {};
};

class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() : capture(log) {
        log.SetEchoToStderr(false);
        // The process id and the test name keep tests that run at the same time out of each
        // other's directory.
        dir = fs::temp_directory_path() /
              ("larkspur-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.txt";
    }
    ~PreferencesTest() override { fs::remove_all(dir); }

    Log log;
    // Built from log, so it must be declared after it.
    LogCapture capture;
    fs::path dir;
    fs::path file;
};

TEST_F(PreferencesTest, EveryWriteIsOnDiskWhenTheCallReturns) {
    Preferences prefs(file, log);
    EXPECT_FALSE(prefs.HasKey("soundLv"));
    ASSERT_TRUE(prefs.SetFloat("soundLv", 0.3f));
    ASSERT_TRUE(prefs.SetString("locale", "pt\twith\ttabs\nand lines"));
    ASSERT_TRUE(prefs.SetInt("launches", -4));

    std::string error;
    // Read while prefs is still alive, so a store that saved only in its destructor would fail
    // here.
    const auto onDisk = Preferences::ReadFile(file, error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(std::get<float>(onDisk->at("soundLv")), 0.3f);

    Preferences reopened(file, log);
    EXPECT_EQ(reopened.GetFloat("soundLv"), 0.3f);
    EXPECT_EQ(reopened.GetString("locale"), "pt\twith\ttabs\nand lines");
    EXPECT_EQ(reopened.GetInt("launches"), -4);
    // A key stored with another type yields the caller's default, not a conversion.
    EXPECT_EQ(reopened.GetString("soundLv", "other type"), "other type");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(PreferencesTest, ACorruptFileIsReportedOnceKeptAsABackupAndTreatedAsEmpty) {
    {
        // The block closes the stream, which flushes the text before the store opens the file.
        std::ofstream out(file);
        out << "# larkspur preferences 1\nf\tsoundLv\tloud\n";
    }
    Preferences prefs(file, log);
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
    // The rewritten file loads without complaint, so the log still has its single line.
    Preferences again(file, log);
    EXPECT_EQ(again.GetFloat("soundLv"), 1.0f);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(PreferencesTest, ParseRejectsDamagedFiles) {
    // From the third on, the header is valid and the entry is at fault: no final newline, an
    // unknown type letter, a fraction for an integer, an unknown escape, an empty key, no tabs.
    const char* damaged[] = {
        "",
        "not a header\n",
        "# larkspur preferences 1\nf\tsoundLv\t0.5",  // cut off mid-line
        "# larkspur preferences 1\nx\tkey\t1\n",
        "# larkspur preferences 1\ni\tkey\t1.5\n",
        "# larkspur preferences 1\ns\tkey\tbad\\escape\n",
        "# larkspur preferences 1\nf\t\t1\n",
        "# larkspur preferences 1\nno tabs here\n",
    };
    for (const char* text : damaged) {
        std::string error;
        EXPECT_FALSE(Preferences::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

struct FailureCase {
    FailingFileOps::Step step;
    int nth;
    const char* message;
};

TEST_F(PreferencesTest, AFailedWriteKeepsTheEarlierFileWholeAndSaysSo) {
    const FailureCase cases[] = {
        {FailingFileOps::Step::Open, 1, "cannot create"},
        {FailingFileOps::Step::Write, 1, "cannot write"},
        {FailingFileOps::Step::Write, 2, "cannot write"},
        {FailingFileOps::Step::Write, 4, "cannot write"},
        {FailingFileOps::Step::Sync, 1, "cannot flush"},
        {FailingFileOps::Step::Rename, 1, "cannot replace"},
    };
    for (const FailureCase& c : cases) {
        // The cases share one path, so each starts by writing a fresh 0.25 with the ordinary
        // operations.
        fs::remove(file);
        {
            Preferences good(file, log);
            ASSERT_TRUE(good.SetFloat("soundLv", 0.25f));
        }
        // Drops earlier messages, so the one found below comes from this case.
        capture.Clear();
        FailingFileOps ops(c.step, c.nth);
        Preferences prefs(file, log, ops);
        EXPECT_FALSE(prefs.SetFloat("soundLv", 0.75f)) << c.message;
        // Memory and file now differ on purpose: 0.75 here, 0.25 on disk.
        EXPECT_EQ(prefs.GetFloat("soundLv"), 0.75f) << "the value stays for this run";
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.message)) << c.message;
        EXPECT_FALSE(fs::exists(file.string() + ".tmp")) << c.message;
        // This store uses the ordinary operations again and sees only what is on disk.
        Preferences reread(file, log);
        EXPECT_EQ(reread.GetFloat("soundLv"), 0.25f) << c.message;
    }
}

}  // namespace
}  // namespace Engine
