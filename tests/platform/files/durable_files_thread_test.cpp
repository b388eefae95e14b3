// Two instances of the app sharing one data folder: while one replaces the preferences file
// over and over, the other reads it; every read finds one whole version.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/files/posix_durable_files.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

using Engine::Testing::TempFolder;

TEST(DurableFilesThreadTest, AReaderOfAFileBeingReplacedSeesTheOldOrTheNewOneWhole) {
    TempFolder folder;
    const auto file = folder / "preferences.txt";
    // Large enough that a write takes several system calls.
    const std::string first(256 * 1024, 'a');
    const std::string second(300 * 1024, 'b');
    const FileIo io = FileIo::System();
    PosixDurableFiles writerOne(io);
    PosixDurableFiles writerTwo(io);
    writerOne.Replace(file, first);

    std::atomic<bool> done = false;
    std::thread writers([&] {
        for (int i = 0; i < 100; ++i) {
            writerOne.Replace(file, second);
            writerTwo.Replace(file, first);
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads < 10) {
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << "the file is always there";
        std::ostringstream text;
        text << in.rdbuf();
        const std::string seen = text.str();
        ASSERT_TRUE(seen == first || seen == second) << "a read of " << seen.size() << " bytes";
        ++reads;
    }
    writers.join();
    EXPECT_EQ(TempFolder::Names(folder.Path()), std::vector<std::string>{"preferences.txt"});
}

}  // namespace
}  // namespace Larkspur::Platform
