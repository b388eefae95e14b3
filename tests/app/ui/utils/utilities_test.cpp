/*
 * Checks a chance test that takes one random draw and passes when the draw is not above the given
 * chance. A table feeds chosen draws through the generator's queue to pin the boundary, and a loop
 * then runs the same function on draws that were not queued.
 */
#include "app/ui/utils/utilities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/param_names.h"

namespace Larkspur::UI::Utils {
namespace {

struct ChanceCase {
    float chance;
    float draw;
    bool passes;
};

class CheckChanceTable : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(CheckChanceTable, PassesWhenTheDrawIsAtMostTheChance) {
    Engine::Random random;
    // The second value is a marker: reading 0.25 afterwards shows that CheckChance took one draw,
    // not none or two.
    random.Queue({GetParam().draw, 0.25f});
    EXPECT_EQ(Utilities::CheckChance(GetParam().chance, random), GetParam().passes);
    EXPECT_EQ(random.Value(), 0.25f);  // exactly one draw
}

// nextafter gives the closest float above the chance, which fixes the comparison as <=: a draw of
// 0.8 passes against 0.8, the next float fails. A chance of 0 therefore still passes on a draw of
// exactly 0.
INSTANTIATE_TEST_SUITE_P(Draws, CheckChanceTable,
                         ::testing::Values(ChanceCase{0.8f, 0.8f, true},
                                           ChanceCase{0.8f, std::nextafter(0.8f, 1.0f), false},
                                           ChanceCase{0.8f, 0.0f, true},
                                           ChanceCase{1.0f, 1.0f, true},
                                           ChanceCase{0.0f, 0.0f, true},
                                           ChanceCase{0.0f, std::nextafter(0.0f, 1.0f), false},
                                           ChanceCase{0.3f, 0.5f, false}),
                         [](const ::testing::TestParamInfo<ChanceCase>& testCase) {
                             return "Chance" + Engine::Testing::ParamName(testCase.param.chance) +
                                    "_Draw" + Engine::Testing::ParamName(testCase.param.draw);
                         });

TEST(CheckChance, AChanceOfOneAlwaysPassesOnRealDraws) {
    Engine::Random random(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(Utilities::CheckChance(1.0f, random));
    }
}

}  // namespace
}  // namespace Larkspur::UI::Utils
