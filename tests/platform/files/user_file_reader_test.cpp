/*
 * Reads real files from a temporary folder through ReadUserFile and checks its three outcomes: the
 * contents, nullopt for a missing file, and a FileError for what it refuses. The refusals are a
 * table of cases, each of which plants something at a path and may then arm a fault in the file
 * operations. One test body runs them all and compares the error number and the whole message.
 */
#include "platform/files/user_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/files/file_error.h"
#include "tests/support/file_faults.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::TempFolder;

// Small enough to test both sides of the edge: 64 bytes are read and 65 are refused. The TooLarge
// case spells the number out in its expected message, so the two change together.
constexpr std::size_t Limit = 64;

TEST(ReadUserFileTest, AFileIsReadWholeAndNothingThereIsNone) {
    TempFolder folder;
    TempFolder::Write(folder / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/dl\"\n");
    EXPECT_EQ(ReadUserFile(FileIo::System(), folder / "user-dirs.dirs", Limit),
              "XDG_DOWNLOAD_DIR=\"$HOME/dl\"\n");
    TempFolder::Write(folder / "exact", std::string(Limit, 'x'));
    EXPECT_EQ(ReadUserFile(FileIo::System(), folder / "exact", Limit)->size(), Limit);
    // A missing file gives nullopt, not an empty string and not an exception, so a caller can tell
    // it from a file with nothing in it.
    EXPECT_EQ(ReadUserFile(FileIo::System(), folder / "missing", Limit), std::nullopt);
}

struct RefusedCase {
    const char* name;
    // Creates the entry inside the folder and returns the path to read.
    std::function<fs::path(const fs::path& folder)> plant;
    // Left null when the planted entry is itself the reason for the refusal. The test checks for
    // that before calling, since calling an empty std::function throws.
    std::function<void(Testing::FileFaults&)> fault;
    int errorNumber;
    const char* cause;
};

class ReadUserFileRefusalTest : public testing::TestWithParam<RefusedCase> {};

// Nothing at a user's file name can stop the reader (a FIFO without a writer would block an
// ordinary open) or make it read without end (a device); what cannot be read is an error
// with the path and the cause, never an empty file.
TEST_P(ReadUserFileRefusalTest, WhatIsNoReadableRegularFileIsAnErrorWithItsCause) {
    TempFolder folder;
    Testing::FileFaults faults;
    // The plant gets only the folder, so what it writes does not go through faults and cannot use
    // up the operation that is to fail.
    const fs::path path = GetParam().plant(folder.Path());
    if (GetParam().fault) {
        GetParam().fault(faults);
    }
    try {
        (void)ReadUserFile(faults.Io(), path, Limit);
        // Any normal return lands here, nullopt included: something that exists but cannot be read
        // must not look like a missing file.
        ADD_FAILURE() << "read " << path;
    } catch (const Engine::FileError& e) {
        EXPECT_EQ(e.ErrorNumber(), GetParam().errorNumber) << e.what();
        // Compared whole, so the path must appear as it was given. For a folder /tmp/x, the first
        // case expects "Cannot read /tmp/x/fifo: it is not a regular file".
        EXPECT_EQ(std::string(e.what()), "Cannot read " + path.string() + ": " + GetParam().cause);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plants, ReadUserFileRefusalTest,
    testing::Values(RefusedCase{"Fifo",
                                [](const fs::path& f) {
                                    // EXPECT and not ASSERT, because ASSERT returns without a
                                    // value and this lambda has to return a path.
                                    EXPECT_EQ(::mkfifo((f / "fifo").c_str(), 0600), 0);
                                    return f / "fifo";
                                },
                                nullptr, EINVAL, "it is not a regular file"},
                    RefusedCase{"LinkToDevZero",
                                [](const fs::path& f) {
                                    // The link is judged by what it leads to: the device behind it
                                    // is refused just as the FIFO is.
                                    fs::create_symlink("/dev/zero", f / "zero");
                                    return f / "zero";
                                },
                                nullptr, EINVAL, "it is not a regular file"},
                    RefusedCase{"Folder",
                                [](const fs::path& f) {
                                    fs::create_directory(f / "folder");
                                    return f / "folder";
                                },
                                nullptr, EISDIR, "it is a folder, not a file"},
                    RefusedCase{"TooLarge",
                                [](const fs::path& f) {
                                    // One byte over the limit, the smallest size that must be
                                    // refused.
                                    TempFolder::Write(f / "large", std::string(Limit + 1, 'x'));
                                    return f / "large";
                                },
                                nullptr, EOVERFLOW, "it is larger than 64 bytes"},
                    RefusedCase{
                        "Refused",
                        [](const fs::path& f) {
                            // An ordinary short file, so the armed fault alone can cause the
                            // error. This case fails the first operation and the next one the
                            // second, which covers a fault after a first step that worked.
                            TempFolder::Write(f / "file", "text");
                            return f / "file";
                        },
                        [](Testing::FileFaults& faults) { faults.FailOperation(1, EACCES); },
                        EACCES, "Permission denied"},
                    RefusedCase{"DeviceError",
                                [](const fs::path& f) {
                                    TempFolder::Write(f / "file", "text");
                                    return f / "file";
                                },
                                [](Testing::FileFaults& faults) { faults.FailOperation(2, EIO); },
                                EIO, "Input/output error"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace Larkspur::Platform
