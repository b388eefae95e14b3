// The entry of every test program: GoogleTest, with one change. A failed ASSERT ends the whole
// test, not only the function it is written in, so a helper's failed step can never let the
// test run on along a path nobody meant (GoogleTest's documented listener for this).
#include <gtest/gtest.h>

#include <exception>
#include <thread>

namespace {

class FatalFailureEndsTheTest final : public ::testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        // Only where GoogleTest can catch it: on the thread that runs the tests, and not while
        // another exception unwinds. Elsewhere the failure is recorded as before.
        if (result.fatally_failed() && std::this_thread::get_id() == testThread &&
            std::uncaught_exceptions() == 0) {
            throw ::testing::AssertionException(result);
        }
    }

private:
    std::thread::id testThread = std::this_thread::get_id();
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The listeners own what is appended.
    ::testing::UnitTest::GetInstance()->listeners().Append(new FatalFailureEndsTheTest);
    return RUN_ALL_TESTS();
}
