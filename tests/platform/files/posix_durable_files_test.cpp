#include "platform/files/posix_durable_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/files/file_error.h"
#include "engine/prefs/preferences.h"
#include "platform/files/atomic_file_writer.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::TempFolder;

std::string Cause(int error) {
    return std::error_code(error, std::generic_category()).message();
}

class PosixDurableFilesTest : public testing::Test {
protected:
    PosixDurableFilesTest() { log.SetEchoToStderr(false); }

    fs::path Prefs() const { return folder / "preferences.txt"; }

    TempFolder folder;
    Testing::FileFaults faults;
    FileIo io = faults.Io();
    PosixDurableFiles files{io};
    Engine::Log log;
};

// The preferences as the app writes them: every file step of a save fails in turn, with each
// error, until a save reaches no fault. Each time the file holds the earlier settings or the
// new ones (never a mix), no temporary file is left, and the log says which file and why.
TEST_F(PosixDurableFilesTest, AFaultAtAnyStepOfAPreferencesSaveKeepsTheOldOrTheNewFile) {
    for (const int error : {EACCES, ENOSPC, EIO}) {
        for (int nth = 1;; ++nth) {
            ASSERT_LT(nth, 100) << "a save that never ends";
            fs::remove(Prefs());
            {
                Engine::Preferences earlier(Prefs(), log, files);
                ASSERT_TRUE(earlier.SetFloat("soundLv", 0.25f));
            }
            Engine::LogCapture capture(log);
            Engine::Preferences prefs(Prefs(), log, files);
            faults.FailOperation(nth, error);
            const bool saved = prefs.SetString("locale", "de");
            const bool reached = faults.OperationFailed();

            std::string parseError;
            const auto onDisk = Engine::Preferences::ReadFile(Prefs(), parseError);
            ASSERT_TRUE(onDisk) << parseError;
            EXPECT_EQ(std::get<float>(onDisk->at("soundLv")), 0.25f);
            if (saved) {
                EXPECT_EQ(std::get<std::string>(onDisk->at("locale")), "de");
            } else {
                EXPECT_TRUE(reached);
                EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, Cause(error)))
                    << "step " << nth;
                EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, folder.Path().string()));
            }
            EXPECT_EQ(TempFolder::Names(folder.Path()), std::vector<std::string>{"preferences.txt"})
                << "step " << nth;
            if (!reached) {
                faults.ClearOperation();
                break;
            }
        }
    }
}

// What an older build used as its fixed temporary name, planted as a link to a file of
// someone else's: the save neither writes through it nor removes it.
TEST_F(PosixDurableFilesTest, ALinkAtAFixedTemporaryNameIsNeitherFollowedNorTouched) {
    TempFolder::Write(folder / "victim.txt", "not yours");
    fs::create_symlink(folder / "victim.txt", Prefs().string() + ".tmp");
    fs::create_symlink(folder / "victim.txt", Prefs().string() + ".part");
    files.Replace(Prefs(), "settings");
    EXPECT_EQ(TempFolder::Read(Prefs()), "settings");
    EXPECT_EQ(TempFolder::Read(folder / "victim.txt"), "not yours");
    EXPECT_TRUE(fs::is_symlink(Prefs().string() + ".tmp"));
    EXPECT_TRUE(fs::is_symlink(Prefs().string() + ".part"));
    EXPECT_FALSE(fs::is_symlink(Prefs()));
}

// A link at the preferences (settings kept elsewhere) is neither written through nor silently
// turned into a plain file: the save fails with a cause the user is told.
TEST_F(PosixDurableFilesTest, ALinkAtTheFileIsRefusedNotReplaced) {
    TempFolder::Write(folder / "elsewhere.txt", "kept elsewhere");
    fs::create_symlink(folder / "elsewhere.txt", Prefs());
    try {
        (void)files.Replace(Prefs(), "settings");
        ADD_FAILURE() << "a link was replaced";
    } catch (const Engine::FileError& e) {
        EXPECT_EQ(e.ErrorNumber(), ELOOP);
        EXPECT_NE(std::string(e.what()).find("it is a symbolic link"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_symlink(Prefs()));
    EXPECT_EQ(TempFolder::Read(folder / "elsewhere.txt"), "kept elsewhere");
}

// Whatever sits at the preferences' name, the start neither hangs on it nor reads without
// end, and an unreadable file is kept: it is not corruption to be moved aside.
TEST_F(PosixDurableFilesTest, APreferencesFileThatIsNoRegularFileIsKeptAndNeverBlocksTheStart) {
    ASSERT_EQ(::mkfifo(Prefs().c_str(), 0600), 0);
    Engine::LogCapture capture(log);
    Engine::Preferences prefs(Prefs(), log, files);
    EXPECT_FALSE(prefs.HasKey("soundLv"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "it is not a regular file"));
    EXPECT_FALSE(prefs.SetFloat("soundLv", 0.5f));
    EXPECT_TRUE(fs::is_fifo(Prefs()));
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::vector<std::string>{"preferences.txt"});
}

TEST_F(PosixDurableFilesTest, AFailedReplaceNamesThePathAndTheCause) {
    faults.FailWrite(1, ENOSPC);
    try {
        (void)files.Replace(Prefs(), "settings");
        FAIL() << "the write should have failed";
    } catch (const Engine::FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot write " + Prefs().string() + ": No space left on device");
        EXPECT_EQ(e.Fault(), Engine::FileFault::NoSpace);
    }
    EXPECT_TRUE(TempFolder::Names(folder.Path()).empty());
}

// Leftovers of a killed run are ours by name and regular files; everything else stays, and a
// file that a live writer (another instance) holds is not taken from it.
TEST_F(PosixDurableFilesTest, LeftoversOfAKilledRunGoAndNothingElse) {
    const std::string prefix(AtomicFileWriter::TemporaryPrefix);
    TempFolder::Write(folder / (prefix + "0123456789abcdef"), "half a file");
    TempFolder::Write(folder / (prefix + "fedcba9876543210"), "another half");
    TempFolder::Write(folder / "Castle.mcaddon", "the user's own");
    // A user's own files that merely begin like ours.
    TempFolder::Write(folder / (prefix + "notes.txt"), "the user's notes");
    TempFolder::Write(folder / (prefix + "0123456789ABCDEF"), "not our pattern");
    TempFolder::Write(folder / ".hidden", "someone else's");
    TempFolder::Write(folder / "elsewhere" / "kept", "linked to");
    fs::create_symlink(folder / "elsewhere" / "kept", folder / (prefix + "link"));
    fs::create_directory(folder / (prefix + "folder"));

    // A writer of another instance, in the middle of its write on a named temporary file.
    auto named = FileIo::System();
    named.open = [system = FileIo::System()](const char* path, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return system.open(path, flags, mode);
    };
    AtomicFileWriter live(named, folder / "live.txt");
    ASSERT_TRUE(live.Open());

    EXPECT_EQ(files.RemoveLeftovers(folder.Path()), 2u);
    std::vector<std::string> expected = {".hidden",
                                         prefix + "folder",
                                         prefix + "link",
                                         prefix + "notes.txt",
                                         prefix + "0123456789ABCDEF",
                                         "Castle.mcaddon",
                                         "elsewhere"};
    auto names = TempFolder::Names(folder.Path());
    std::erase_if(names, [&](const std::string& name) {
        return AtomicFileWriter::IsTemporaryName(name);  // the live one
    });
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(TempFolder::Read(folder / "elsewhere" / "kept"), "linked to");

    ASSERT_TRUE(live.Write(std::as_bytes(std::span(std::string_view("whole")))));
    ASSERT_TRUE(live.Commit()) << live.Error();
    EXPECT_EQ(TempFolder::Read(folder / "live.txt"), "whole");
    EXPECT_EQ(files.RemoveLeftovers(folder / "missing"), 0u);
}

}  // namespace
}  // namespace Larkspur::Platform
