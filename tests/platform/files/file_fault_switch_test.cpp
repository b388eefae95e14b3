/*
 * Tests a switch that makes one chosen file call fail. Wrap puts it around a FileIo, whose calls
 * then work as usual until Arm names a kind of operation, which call of that kind is to fail, and
 * the errno to give. The tests arm it after wrapping, so the wrapped calls share the switch's
 * state.
 */
#include "platform/files/file_fault_switch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

using Operation = FileFaultSwitch::Operation;

class FileFaultSwitchTest : public ::testing::Test {
protected:
    // Opens a file of the folder for writing through the wrapped calls; -1 with errno.
    int Open(const char* name) {
        return io.open((folder.Path() / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    }

    Engine::Testing::TempFolder folder;
    FileFaultSwitch faults;
    // Wraps through faults, which has to be declared first.
    FileIo io = faults.Wrap(FileIo::System());
};

TEST_F(FileFaultSwitchTest, NothingFailsUntilArmed) {
    const int fd = Open("a");
    ASSERT_GE(fd, 0);
    EXPECT_EQ(io.write(fd, "xy", 2), 2);
    EXPECT_EQ(io.fsync(fd), 0);
    EXPECT_EQ(io.close(fd), 0);
}

TEST_F(FileFaultSwitchTest, TheNthCallOfTheArmedKindFailsOnceWithItsError) {
    const int fd = Open("a");
    ASSERT_GE(fd, 0);
    faults.Arm(Operation::Write, 2, ENOSPC);
    EXPECT_EQ(io.fsync(fd), 0) << "other kinds are not counted";
    EXPECT_EQ(io.write(fd, "x", 1), 1);
    // Cleared so that the ENOSPC below can only come from the failing call.
    errno = 0;
    EXPECT_EQ(io.write(fd, "x", 1), -1);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(io.write(fd, "x", 1), 1) << "once only";
    (void)io.close(fd);
}

TEST_F(FileFaultSwitchTest, EachKindCoversTheCallsThatDoItsStep) {
    const struct {
        Operation kind;
        int error;
    } cases[] = {{Operation::Open, EACCES}, {Operation::Fsync, EIO}, {Operation::Rename, EACCES}};
    for (const auto& c : cases) {
        const int fd = Open("b");
        ASSERT_GE(fd, 0);
        // Counting starts here: the Open just above does not use up the 1, so in the Open case it
        // is the next one that fails.
        faults.Arm(c.kind, 1, c.error);
        errno = 0;
        switch (c.kind) {
            case Operation::Open:
                EXPECT_EQ(Open("c"), -1);
                break;
            case Operation::Fsync:
                EXPECT_EQ(io.syncFolder(folder.Path().c_str()), -1) << "a folder's flush too";
                break;
            case Operation::Rename:
                // "b" exists and "d" does not, so only the switch can make this rename fail.
                EXPECT_EQ(io.renameNoReplace((folder.Path() / "b").c_str(),
                                             (folder.Path() / "d").c_str()),
                          -1);
                break;
            // Not in the table, as the test above covers writes; it is listed so that the switch
            // handles each kind.
            case Operation::Write:
                break;
        }
        EXPECT_EQ(errno, c.error);
        (void)io.close(fd);
    }
}

}  // namespace
}  // namespace Larkspur::Platform
