// A transfer's done hook against the worker that finishes it: it runs once, on that worker,
// before anyone can see the transfer done; or at once for a transfer that has finished.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/services/http_transfer.h"

namespace Engine {
namespace {

TEST(HttpTransferThreadTest, TheHookRunsOnTheFinishingThreadBeforeTheTransferIsSeenDone) {
    HttpTransfer transfer;
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    transfer.WhenDone([&] {
        EXPECT_EQ(transfer.Result(), HttpResult::Success) << "the outcome is there already";
        ranOn = std::this_thread::get_id();
        ran = true;
    });
    std::thread worker([&] { transfer.Finish(HttpResult::Success); });
    const std::thread::id workerId = worker.get_id();
    transfer.WaitUntilDone();
    EXPECT_TRUE(ran.load()) << "seen done before the hook ran";
    worker.join();
    EXPECT_EQ(ranOn, workerId);
}

TEST(HttpTransferThreadTest, AHookGivenAfterTheEndRunsAtOnceOnTheCallingThread) {
    HttpTransfer transfer;
    transfer.Finish(HttpResult::ConnectionError, "gone");
    std::thread::id ranOn;
    transfer.WhenDone([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Given while the worker finishes, the hook runs exactly once, on one side or the other, and
// never after a waiter saw the transfer done without it.
TEST(HttpTransferThreadTest, AHookGivenWhileTheTransferFinishesRunsExactlyOnce) {
    for (int round = 0; round < 500; ++round) {
        auto transfer = std::make_shared<HttpTransfer>();
        std::atomic<int> runs{0};
        std::thread worker([transfer] { transfer->Finish(HttpResult::Success); });
        transfer->WhenDone([&runs] { ++runs; });
        transfer->WaitUntilDone();
        worker.join();
        ASSERT_EQ(runs.load(), 1) << "round " << round;
    }
}

TEST(HttpTransferThreadTest, OnlyTheFirstFinishCountsAndRunsTheHook) {
    HttpTransfer transfer;
    int runs = 0;
    transfer.WhenDone([&] { ++runs; });
    transfer.Finish(HttpResult::ProtocolError, "404");
    transfer.Finish(HttpResult::Success);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(transfer.Result(), HttpResult::ProtocolError);
}

}  // namespace
}  // namespace Engine
