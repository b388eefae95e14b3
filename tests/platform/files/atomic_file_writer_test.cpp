/*
 * Tests saving a file so that its name shows either the earlier content or the whole new one. A
 * save goes through Open, one or more Writes, then Commit to replace the target or CommitAsNew to
 * take a free name; Abort or the destructor drops an unfinished one. The writer reaches the system
 * through FileIo, a set of replaceable calls, which the tests change before they build the writer
 * to inject errors, record the order of steps or let another program act in between. Unnamed
 * temporary files (O_TMPFILE) and named ones are both covered, because their steps differ.
 */
#include "platform/files/atomic_file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/leftover_files.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

using Engine::Testing::TempFolder;

// A view, not a copy: it is valid only while the string lives. A temporary made from a literal
// lasts until the end of the full expression, which is long enough for the Write it is passed to.
std::span<const std::byte> Bytes(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

class AtomicFileWriterTest : public testing::Test {
protected:
    std::filesystem::path Target() const { return folder / "addon.mcaddon"; }
    // The target keeps its earlier copy and nothing else is left in the folder.
    void ExpectOnlyEarlierCopy() const {
        EXPECT_EQ(TempFolder::Names(folder.Path()), std::vector<std::string>{"addon.mcaddon"});
        EXPECT_EQ(TempFolder::Read(Target()), "earlier copy");
    }

    TempFolder folder;
    Testing::FileFaults faults;
    // Made from faults, so it has to stay declared after it. Faults set later in a test still
    // reach these calls.
    FileIo io = faults.Io();
};

TEST_F(AtomicFileWriterTest, ReplacesTheEarlierCopyOnlyAtCommit) {
    TempFolder::Write(Target(), "earlier copy");
    AtomicFileWriter writer(io, Target());
    ASSERT_TRUE(writer.Open()) << writer.Error();
    ASSERT_TRUE(writer.Write(Bytes("new ")));
    ASSERT_TRUE(writer.Write(Bytes("content")));
    // The new data must not show up in the folder yet. This needs a temporary folder whose file
    // system supports O_TMPFILE, as a named temporary file would be a second entry here.
    ExpectOnlyEarlierCopy();

    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(TempFolder::Read(Target()), "new content");
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::vector<std::string>{"addon.mcaddon"});
}

TEST_F(AtomicFileWriterTest, AbandonedWriteLeavesNothingBehind) {
    TempFolder::Write(Target(), "earlier copy");
    {
        // The inner block ends the writer with neither Commit nor Abort, so the destructor alone
        // has to clean up.
        AtomicFileWriter writer(io, Target());
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write(Bytes("half of it")));
    }
    ExpectOnlyEarlierCopy();
}

// inject is a plain function pointer, so the lambdas in the table cannot capture anything.
// errorText is a part that Error() must contain, not the whole message.
struct FaultCase {
    const char* name;
    void (*inject)(Testing::FileFaults&);
    const char* errorText;
};

// Uses WithParamInterface because the fixture it extends already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class AtomicFileWriterFaultTest : public AtomicFileWriterTest,
                                  public testing::WithParamInterface<FaultCase> {};

TEST_P(AtomicFileWriterFaultTest, FailureKeepsTheEarlierCopyAndSaysWhy) {
    TempFolder::Write(Target(), "earlier copy");
    // Set before Open, which still has to succeed in each case: the faults hit a later write,
    // flush or rename.
    GetParam().inject(faults);
    AtomicFileWriter writer(io, Target());
    ASSERT_TRUE(writer.Open());
    // Stops at the first failure, so Commit is not tried after a failed write, and with
    // FailWrite(1) the second Write is not tried either.
    const bool wrote = writer.Write(Bytes("first")) && writer.Write(Bytes("second"));
    const bool committed = wrote && writer.Commit();
    EXPECT_FALSE(committed);
    EXPECT_NE(writer.Error().find(GetParam().errorText), std::string::npos) << writer.Error();
    EXPECT_NE(writer.Error().find(Target().string()), std::string::npos) << writer.Error();
    // The writer is still in scope, so its destructor has not cleaned up yet; Abort has to do it
    // before the folder is checked. The destructor then runs on an aborted writer.
    writer.Abort();
    ExpectOnlyEarlierCopy();
}

// The write and flush cases look for the system's text for the injected errno, the rename case for
// the writer's own wording of the step.
INSTANTIATE_TEST_SUITE_P(
    Faults, AtomicFileWriterFaultTest,
    testing::Values(
        FaultCase{"DiskFullOnSecondWrite", [](Testing::FileFaults& f) { f.FailWrite(2, ENOSPC); },
                  "No space left on device"},
        FaultCase{"DiskFullOnFirstWrite", [](Testing::FileFaults& f) { f.FailWrite(1, ENOSPC); },
                  "No space left on device"},
        FaultCase{"FlushFails", [](Testing::FileFaults& f) { f.FailNextFsync(EIO); },
                  "Input/output error"},
        FaultCase{"RenameFails", [](Testing::FileFaults& f) { f.FailNextRename(EXDEV); },
                  "Cannot replace"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Wraps one call of the file seam so that it notes its name, and whether it failed, in `calls`.
template <typename Result, typename... Args>
std::function<Result(Args...)> Recorded(std::function<Result(Args...)> call, std::string name,
                                        std::vector<std::string>& calls) {
    // The list is held by reference and must outlive the wrapper, while the wrapped call and its
    // name are moved in and owned by it.
    return [call = std::move(call), name = std::move(name), &calls](Args... args) {
        const Result result = call(args...);
        // Noted after the call returns. The file calls report failure as a negative result,
        // whether they return int or ssize_t, so one test serves them all.
        calls.push_back(result < 0 ? name + " (failed)" : name);
        return result;
    };
}

// The list of calls is compared whole, so an extra, missing or swapped step fails the case. A call
// that failed is listed with " (failed)" after its name.
struct CommitOrderCase {
    const char* name;
    bool unnamedFiles;  // whether the file system makes unnamed temporary files
    bool asNew;         // CommitAsNew rather than Commit
    std::vector<std::string> calls;
};

class AtomicFileWriterOrderTest : public AtomicFileWriterTest,
                                  public testing::WithParamInterface<CommitOrderCase> {};

// A power cut at any moment leaves the old content or the whole new one: the data reaches the
// disk before the name points at it, and the folder is flushed only once it holds the new name.
TEST_P(AtomicFileWriterOrderTest, FlushesTheDataBeforeTheNameAndTheFolderAfterIt) {
    const CommitOrderCase& c = GetParam();
    std::vector<std::string> calls;
    // An unchanged set of calls, so that the replaced open can still reach the real one.
    const auto system = FileIo::System();
    io.open = [system, &calls, unnamedFiles = c.unnamedFiles](const char* path, int flags,
                                                              mode_t mode) {
        // On Linux O_TMPFILE includes the O_DIRECTORY bit, so all its bits are compared. A plain
        // non-zero test would also take the opening of a folder for an unnamed file.
        const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
        // The comma expression sets errno and yields -1 without calling the system, which is how a
        // file system without O_TMPFILE answers.
        const int fd =
            unnamed && !unnamedFiles ? (errno = EOPNOTSUPP, -1) : system.open(path, flags, mode);
        calls.push_back(std::string(unnamed ? "open unnamed" : "open") +
                        (fd < 0 ? " (failed)" : ""));
        return fd;
    };
    // Recorded takes its call by value, so each wrapper holds a copy of the function it replaces
    // and does not end up calling itself.
    io.write = Recorded(io.write, "write", calls);
    io.fsync = Recorded(io.fsync, "fsync", calls);
    io.close = Recorded(io.close, "close", calls);
    io.linkUnnamed = Recorded(io.linkUnnamed, "link", calls);
    io.rename = Recorded(io.rename, "rename", calls);
    io.renameNoReplace = Recorded(io.renameNoReplace, "rename no replace", calls);
    io.unlink = Recorded(io.unlink, "unlink", calls);
    io.syncFolder = Recorded(io.syncFolder, "fsync folder", calls);
    TempFolder::Write(Target(), "earlier copy");
    // With the earlier copy still there, CommitAsNew would pick "addon (2).mcaddon"; the name has
    // to be free for the last check to read the new content at the target.
    if (c.asNew) {
        std::filesystem::remove(Target());
    }
    AtomicFileWriter writer(io, Target());
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write(Bytes("new content")));
    ASSERT_TRUE(c.asNew ? writer.CommitAsNew() : writer.Commit()) << writer.Error();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(TempFolder::Read(Target()), "new content");
}

// A link cannot take over an existing name, so an unnamed file that replaces one is linked under
// another name first and then renamed: "link", "rename". As a new file it is linked straight to
// its final name. A named file needs no link, only a rename, which for a new file is the kind that
// refuses to replace. In all four rows "fsync" comes before the first of these steps and "fsync
// folder" last.
INSTANTIATE_TEST_SUITE_P(
    Commits, AtomicFileWriterOrderTest,
    testing::Values(CommitOrderCase{"UnnamedReplacing",
                                    true,
                                    false,
                                    {"open unnamed", "write", "fsync", "link", "rename", "close",
                                     "fsync folder"}},
                    CommitOrderCase{"NamedReplacing",
                                    false,
                                    false,
                                    {"open unnamed (failed)", "open", "write", "fsync", "rename",
                                     "close", "fsync folder"}},
                    CommitOrderCase{
                        "UnnamedAsNew",
                        true,
                        true,
                        {"open unnamed", "write", "fsync", "link", "close", "fsync folder"}},
                    CommitOrderCase{"NamedAsNew",
                                    false,
                                    true,
                                    {"open unnamed (failed)", "open", "write", "fsync",
                                     "rename no replace", "close", "fsync folder"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AtomicFileWriterTest, ShortWritesAreCompleted) {
    // A write that takes one byte at a time must still deliver the whole buffer.
    io.write = [](int fd, const void* buffer, size_t size) {
        // The ten bytes of "whole text" take ten calls, so the writer has to go on from the count
        // returned each time instead of taking one call as the whole write.
        return ::write(fd, buffer, size > 0 ? 1 : 0);
    };
    AtomicFileWriter writer(io, Target());
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write(Bytes("whole text")));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(TempFolder::Read(Target()), "whole text");
}

// Open reports the missing folder and does not create it.
TEST_F(AtomicFileWriterTest, MissingFolderIsAClearError) {
    AtomicFileWriter writer(io, folder / "missing" / "addon.mcaddon");
    EXPECT_FALSE(writer.Open());
    EXPECT_NE(writer.Error().find("Cannot create a file in"), std::string::npos);
    EXPECT_NE(writer.Error().find("No such file or directory"), std::string::npos);
}

TEST_F(AtomicFileWriterTest, ReadOnlyFileSystemIsAClearErrorAndKeepsTheEarlierCopy) {
    // What a read-only folder looks like to the superuser, for whom permissions do not hold.
    TempFolder::Write(Target(), "earlier copy");
    const auto system = FileIo::System();
    io.open = [system](const char* path, int flags, mode_t mode) {
        // O_ACCMODE picks out the access mode. O_TMPFILE requires write access, so the unnamed and
        // the named attempt both get EROFS, while opens for reading still go through.
        if ((flags & O_ACCMODE) != O_RDONLY) {
            errno = EROFS;
            return -1;
        }
        return system.open(path, flags, mode);
    };
    AtomicFileWriter writer(io, Target());
    EXPECT_FALSE(writer.Open());
    EXPECT_NE(writer.Error().find("Read-only file system"), std::string::npos) << writer.Error();
    ExpectOnlyEarlierCopy();
}

// Makes O_TMPFILE fail, so Open has to fall back to a named file and still succeed.
TEST_F(AtomicFileWriterTest, NamedTemporaryFileIsUsedWhereUnnamedOnesAreNotAvailable) {
    TempFolder::Write(Target(), "earlier copy");
    const auto system = FileIo::System();
    io.open = [system](const char* path, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return system.open(path, flags, mode);
    };
    AtomicFileWriter writer(io, Target());
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write(Bytes("new content")));
    // The hidden temporary file sits beside the target until the commit.
    EXPECT_EQ(TempFolder::Names(folder.Path()).size(), 2u);
    EXPECT_EQ(TempFolder::Read(Target()), "earlier copy");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::vector<std::string>{"addon.mcaddon"});
    EXPECT_EQ(TempFolder::Read(Target()), "new content");
}

TEST_F(AtomicFileWriterTest, FailedWriteRemovesANamedTemporaryFileToo) {
    TempFolder::Write(Target(), "earlier copy");
    const auto system = FileIo::System();
    io.open = [system](const char* path, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            errno = EISDIR;  // how older kernels answer O_TMPFILE
            return -1;
        }
        return system.open(path, flags, mode);
    };
    // Only open was replaced above; write still comes from faults. The first Write uses up call 1,
    // so the second one meets ENOSPC with the named file already in the folder.
    faults.FailWrite(2, ENOSPC);
    AtomicFileWriter writer(io, Target());
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write(Bytes("first")));
    EXPECT_FALSE(writer.Write(Bytes("second")));
    writer.Abort();
    ExpectOnlyEarlierCopy();
}

TEST(NumberedName, GoesBeforeTheLastDot) {
    // Only the last dot starts an extension: "a.tar.gz" becomes "a.tar (2).gz". A name without a
    // dot, or whose only dot comes first as in ".hidden", gets the number at its end.
    const std::pair<const char*, const char*> cases[] = {
        {"/d/Castle.mcaddon", "/d/Castle (2).mcaddon"},
        {"/d/a.tar.gz", "/d/a.tar (2).gz"},
        {"/d/README", "/d/README (2)"},
        {"/d/.hidden", "/d/.hidden (2)"},
    };
    for (const auto& [name, numbered] : cases) {
        EXPECT_EQ(NumberedName(name, 2), numbered);
    }
}

// A file of the target's name that appears between the check and the naming (another program
// saving at the same moment) is skipped, never replaced: the name is taken in one step.
TEST_F(AtomicFileWriterTest, ANewFileNeverReplacesOneThatAppearsMeanwhile) {
    // An unnamed file takes its final name through linkUnnamed, a named one through
    // renameNoReplace, so the rival file has to be slipped in at both calls.
    for (const bool unnamedFile : {true, false}) {
        // The first round leaves two files behind; the second has to start with the target's name
        // free.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        const auto system = FileIo::System();
        io.open = [system, unnamedFile](const char* path, int flags, mode_t mode) {
            if (!unnamedFile && (flags & O_TMPFILE) == O_TMPFILE) {
                errno = EOPNOTSUPP;
                return -1;
            }
            return system.open(path, flags, mode);
        };
        bool appeared = false;
        // Writes the rival file on its first call only, as exchange returns the old value: false
        // once, then true. The copies kept in io refer to this round's flag, and the next round
        // replaces them before they are called again.
        auto appear = [&] {
            if (!std::exchange(appeared, true)) {
                TempFolder::Write(Target(), "someone else's");
            }
        };
        io.linkUnnamed = [system, appear](int fd, const char* path) {
            // The rival appears right before the real call, too late for any check made earlier.
            // Taking "addon.mcaddon" then fails because it exists, and the writer has to go on to
            // "addon (2).mcaddon".
            appear();
            return system.linkUnnamed(fd, path);
        };
        io.renameNoReplace = [system, appear](const char* from, const char* to) {
            appear();
            return system.renameNoReplace(from, to);
        };
        AtomicFileWriter writer(io, Target());
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write(Bytes("mine")));
        ASSERT_TRUE(writer.CommitAsNew()) << writer.Error();
        // The name can differ from the one asked for, so a caller has to take it from SavedAs().
        EXPECT_EQ(writer.SavedAs(), folder / "addon (2).mcaddon");
        EXPECT_EQ(TempFolder::Read(Target()), "someone else's");
        EXPECT_EQ(TempFolder::Read(writer.SavedAs()), "mine");
        EXPECT_EQ(TempFolder::Names(folder.Path()),
                  (std::vector<std::string>{"addon (2).mcaddon", "addon.mcaddon"}));
    }
}

// Where files cannot be unnamed, a temporary file has its name a moment before its lock.
// Another instance's start-up clean-up that runs in that moment (driven here from the
// writer's own open) must not cost the save: the writer sees that its file was taken and
// makes another.
TEST_F(AtomicFileWriterTest, ACleanUpBetweenTheTemporaryFilesNameAndItsLockLosesNoSave) {
    TempFolder::Write(Target(), "earlier copy");
    const auto system = FileIo::System();
    // Counts the named temporary files that were created, not only the clean-ups: the clean-up
    // runs for the first, and the second only raises the count to 2.
    int cleanUps = 0;
    const std::filesystem::path where = folder.Path();
    io.open = [system, &cleanUps, where](const char* path, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
        const int fd = system.open(path, flags, mode);
        // O_EXCL marks the open that creates the temporary file. At this point the file has its
        // name, but the writer has not got the descriptor back and so cannot have locked it.
        if (fd >= 0 && (flags & O_EXCL) != 0 && cleanUps++ == 0) {
            // Runs on the system's own calls, not on io, so its opens do not come back into this
            // lambda.
            EXPECT_EQ(RemoveLeftoverFiles(system, where), 1u) << "the clean-up took the file";
        }
        return fd;
    };
    AtomicFileWriter writer(io, Target());
    ASSERT_TRUE(writer.Open()) << writer.Error();
    EXPECT_EQ(cleanUps, 2) << "a second temporary file was made";
    ASSERT_TRUE(writer.Write(Bytes("new content")));
    // A clean-up now finds the file locked and leaves it.
    EXPECT_EQ(RemoveLeftoverFiles(system, folder.Path()), 0u);
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(TempFolder::Read(Target()), "new content");
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::vector<std::string>{"addon.mcaddon"});
}

// Once the file has its final name the save has happened: a close or folder flush that fails
// after it is a warning the caller can log, not a failure that would make the user save again
// (and get "name (2)").
TEST_F(AtomicFileWriterTest, AFolderFlushThatFailsAfterTheRenameIsASaveWithAWarning) {
    for (const bool asNew : {false, true}) {
        // A target left by the Commit round would make CommitAsNew save as "addon (2).mcaddon" and
        // fail the checks below.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        io.syncFolder = [](const char*) {
            errno = EIO;
            return -1;
        };
        AtomicFileWriter writer(io, Target());
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write(Bytes("whole")));
        ASSERT_TRUE(asNew ? writer.CommitAsNew() : writer.Commit()) << writer.Error();
        // The two results are kept apart: Failure() stays empty because the file has its name, and
        // Unconfirmed() carries the error of the flush.
        EXPECT_FALSE(writer.Failure());
        ASSERT_TRUE(writer.Unconfirmed());
        EXPECT_EQ(std::string(writer.Unconfirmed()->what()),
                  "Cannot flush the folder of " + Target().string() + ": Input/output error");
        EXPECT_EQ(TempFolder::Read(Target()), "whole");
        EXPECT_EQ(TempFolder::Names(folder.Path()), std::vector<std::string>{"addon.mcaddon"});
    }
}

TEST_F(AtomicFileWriterTest, AReplacedFileKeepsItsPermissions) {
    TempFolder::Write(Target(), "earlier copy");
    std::filesystem::permissions(
        Target(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    AtomicFileWriter writer(io, Target());
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write(Bytes("private")));
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    struct stat info {};
    ASSERT_EQ(::stat(Target().c_str(), &info), 0);
    // st_mode also holds the file type; the mask keeps the permission bits only, so 0100600 for a
    // regular file becomes 0600.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(TempFolder::Read(Target()), "private");
}

// The pattern decides what a clean-up may take for a leftover, so a name that merely begins with
// the prefix must be turned down.
TEST(AtomicFileWriterNames, OnlyThePrefixAndSixteenHexDigitsAreATemporaryName) {
    const std::string prefix(AtomicFileWriter::TemporaryPrefix);
    EXPECT_TRUE(AtomicFileWriter::IsTemporaryName(prefix + "0123456789abcdef"));
    // Near misses: other text after the prefix, capital digits, fifteen digits, seventeen, an
    // extension after the sixteen, and the prefix alone.
    for (const std::string& name :
         {prefix + "notes.txt", prefix + "0123456789ABCDEF", prefix + "0123456789abcde",
          prefix + "0123456789abcdef0", prefix + "0123456789abcdef.txt", prefix,
          std::string("larkspur-part-0123456789abcdef"), std::string("report.pdf")}) {
        EXPECT_FALSE(AtomicFileWriter::IsTemporaryName(name)) << name;
    }
}

}  // namespace
}  // namespace Larkspur::Platform
