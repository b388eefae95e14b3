/*
 * Checks FindDamage, which compares the painted areas of two frames and gives the screen
 * rectangles to paint again. A table of small before-and-after pairs covers moves, repaints,
 * order, duplicates and clipping. Two further tests cover how damaged places are merged, into one
 * bounding box or into regions that do not overlap.
 */
#include "platform/desktop/damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace Larkspur::Platform::Desktop {
namespace {

const PixelRect Screen{0, 0, 450, 800};

// Two areas count as the same picture when bounds and print both agree, so a test changes print to
// stand for new content in the same place. Passing false for exact marks a picture that must not
// be repainted in part.
PaintedArea At(PixelRect bounds, std::uint64_t print = 1, bool exact = true) {
    return {bounds, print, exact};
}

// A header, a list of three rows in a viewport and a banner, in painting order.
std::vector<PaintedArea> Frame(int listOffset) {
    // Two rows share print 3, so only their bounds tell them apart. With an offset of -30 the rows
    // move from 140..510 to 110..480, and the damage expected below spans both: y 110, height 400.
    return {At({0, 0, 450, 800}, 7),  // the backdrop
            At({0, 0, 450, 70}, 2),   // the header
            At({20, 140 + listOffset, 410, 110}, 3),
            At({20, 270 + listOffset, 410, 110}, 3),
            At({20, 400 + listOffset, 410, 110}, 4),
            At({0, 740, 450, 60}, 5)};  // the banner
}

struct Case {
    const char* name;
    std::vector<PaintedArea> before;
    std::vector<PaintedArea> after;
    // Compared as a vector, so the order of the rectangles counts too; empty means nothing is
    // painted again.
    std::vector<PixelRect> damage;
};

TEST(DamageTest, OnlyWhatChangedIsPaintedAgain) {
    // In the case of the scaled picture, the change covers x 80 to 120 and the picture 0 to 100,
    // so the joined region is 120 wide. The off-screen area starts at x 500, past the screen's
    // width of 450.
    const Case cases[] = {
        {"the same picture", Frame(0), Frame(0), {}},
        {"a scrolled list: its rows' places then and now",
         Frame(0),
         Frame(-30),
         {{20, 110, 410, 400}}},
        {"a thing that paints otherwise",
         {At({10, 10, 50, 50}, 1)},
         {At({10, 10, 50, 50}, 2)},
         {{10, 10, 50, 50}}},
        {"one thing gone, one come, far apart",
         {At({10, 10, 50, 50}, 1)},
         {At({300, 600, 20, 20}, 1)},
         {{300, 600, 20, 20}, {10, 10, 50, 50}}},
        {"two things that swap their order: one of them is painted again",
         {At({0, 0, 100, 100}, 1), At({50, 50, 100, 100}, 2)},
         {At({50, 50, 100, 100}, 2), At({0, 0, 100, 100}, 1)},
         {{0, 0, 100, 100}}},
        {"a second equal thing beside the first",
         {At({0, 0, 10, 10}, 1)},
         {At({0, 0, 10, 10}, 1), At({0, 0, 10, 10}, 1)},
         {{0, 0, 10, 10}}},
        {"what lies off the screen", {At({500, 0, 10, 10}, 1)}, {}, {}},
        {"what paints no pixel", {At({}, 1)}, {At({10, 10, 5, 5}, 1), At({}, 2)}, {{10, 10, 5, 5}}},
        {"a change that half covers a picture SDL scales as it is cut takes the whole picture",
         {At({0, 0, 100, 100}, 1, false), At({80, 80, 10, 10}, 2)},
         {At({0, 0, 100, 100}, 1, false), At({80, 80, 40, 10}, 2)},
         {{0, 0, 120, 100}}},
        {"a change beside such a picture leaves it",
         {At({0, 0, 100, 100}, 1, false), At({200, 0, 10, 10}, 2)},
         {At({0, 0, 100, 100}, 1, false), At({200, 0, 10, 10}, 3)},
         {{200, 0, 10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindDamage(c.before, c.after, Screen), c.damage);
    }
}

TEST(DamageTest, ManyChangesFarApartArePaintedAsTheirBounds) {
    std::vector<PaintedArea> before;
    std::vector<PaintedArea> after;
    for (int i = 0; i < 6; ++i) {
        before.push_back(At({i * 70, i * 120, 10, 10}, 1));
        after.push_back(At({i * 70, i * 120, 10, 10}, 2));
    }
    // The last of the six squares starts at (350, 600) and is 10 wide and high, hence bounds of
    // 360 by 610.
    EXPECT_EQ(FindDamage(before, after, Screen), (std::vector<PixelRect>{{0, 0, 360, 610}}));
}

TEST(DamageTest, RegionsNeverOverlapSoNoPixelIsBlendedTwice) {
    // Changes that overlap in a chain: each new one joins the ones it touches.
    std::vector<PaintedArea> before;
    std::vector<PaintedArea> after;
    // Squares of 40 placed 30 apart overlap only their neighbours, by 10. The first and third do
    // not touch, so one region results only if joining carries on along the chain; it ends at 90 +
    // 40 = 130.
    for (int i = 0; i < 4; ++i) {
        before.push_back(At({i * 30, i * 30, 40, 40}, 1));
        after.push_back(At({i * 30, i * 30, 40, 40}, 2));
    }
    before.push_back(At({300, 300, 10, 10}, 1));
    after.push_back(At({300, 300, 10, 10}, 2));
    const std::vector<PixelRect> damage = FindDamage(before, after, Screen);
    EXPECT_EQ(damage, (std::vector<PixelRect>{{0, 0, 130, 130}, {300, 300, 10, 10}}));
    for (std::size_t i = 0; i < damage.size(); ++i) {
        for (std::size_t j = i + 1; j < damage.size(); ++j) {
            EXPECT_FALSE(damage[i].Overlaps(damage[j]));
        }
    }
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
