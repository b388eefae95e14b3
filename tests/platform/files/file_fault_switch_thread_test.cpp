#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "platform/files/file_fault_switch.h"

namespace Larkspur::Platform {
namespace {

// The copies and saves run on workers while the console arms a fault on the main thread:
// of many writes from several threads, exactly the one aimed at fails.
TEST(FileFaultSwitchThreads, OfWritesFromSeveralThreadsExactlyOneFails) {
    FileFaultSwitch faults;
    const FileIo io = faults.Wrap(FileIo::System());
    const int fd = io.open("/dev/null", O_WRONLY | O_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    constexpr int Threads = 4;
    constexpr int WritesEach = 200;
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    faults.Arm(FileFaultSwitch::Operation::Write, 300, EIO);
    for (int t = 0; t < Threads; ++t) {
        writers.emplace_back([&] {
            for (int i = 0; i < WritesEach; ++i) {
                if (io.write(fd, "x", 1) < 0 && errno == EIO) {
                    ++failed;
                }
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    (void)io.close(fd);
    EXPECT_EQ(failed.load(), 1);
}

}  // namespace
}  // namespace Larkspur::Platform
