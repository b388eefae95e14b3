/*
 * Checks that draws lie in [0, 1] and repeat for a seed, and that queued values come out first.
 */
#include <gtest/gtest.h>

#include "engine/random/random.h"

namespace Engine {
namespace {

TEST(RandomTest, DrawsStayInTheClosedUnitIntervalAndRepeatForASeed) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 10000; ++i) {
        const float v = a.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_EQ(v, b.Value());
    }
}

TEST(RandomTest, QueuedValuesComeFirstInOrder) {
    Random r(1);
    r.Queue({0.3f, 1.0f, 0.0f});
    EXPECT_EQ(r.Value(), 0.3f);
    EXPECT_EQ(r.Value(), 1.0f);
    EXPECT_EQ(r.Value(), 0.0f);
    // The queue is spent, so this draw is generated and only its range is checked.
    const float drawn = r.Value();
    EXPECT_GE(drawn, 0.0f);
    EXPECT_LE(drawn, 1.0f);
}

}  // namespace
}  // namespace Engine
