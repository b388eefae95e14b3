#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Engine {
namespace {

// Every draw is a multiple of 2^-24; these are the multiples, so the comparison is exact.
constexpr float Steps = 1u << 24;

std::vector<std::uint32_t> FirstDraws(std::uint64_t seed, int count) {
    Random random(seed);
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(static_cast<std::uint32_t>(random.Value() * Steps));
    }
    return draws;
}

// A seed means the same draws on every machine and standard library: these were drawn once
// and written down, so a change of generator or of the mapping to [0, 1] shows here.
TEST(RandomTest, ASeedGivesTheSameDrawsEverywhere) {
    EXPECT_EQ(FirstDraws(0, 5),
              (std::vector<std::uint32_t>{671579, 490314, 56042, 8098325, 14130501}));
    EXPECT_EQ(FirstDraws(42, 5),
              (std::vector<std::uint32_t>{468665, 9825415, 13155465, 5682855, 9728581}));
}

// Both ends of [0, 1] are possible draws; these seeds were found to draw them first.
TEST(RandomTest, BothZeroAndOneCanBeDrawn) {
    EXPECT_EQ(Random(56816690).Value(), 0.0f);
    EXPECT_EQ(Random(40838795).Value(), 1.0f);
}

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

TEST(RandomTest, ReseedingStartsTheSeedsDrawsAgain) {
    Random r(7);
    (void)r.Value();
    r.Seed(42);
    EXPECT_EQ(static_cast<std::uint32_t>(r.Value() * Steps), 468665u);
}

TEST(RandomTest, QueuedValuesComeFirstInOrderThenTheSeedsDrawsCarryOn) {
    Random r(0);
    r.Queue({0.3f, 1.0f, 0.0f});
    EXPECT_EQ(r.Value(), 0.3f);
    EXPECT_EQ(r.Value(), 1.0f);
    EXPECT_EQ(r.Value(), 0.0f);
    // Queued values take no draw from the generator.
    EXPECT_EQ(static_cast<std::uint32_t>(r.Value() * Steps), 671579u);
}

}  // namespace
}  // namespace Engine
