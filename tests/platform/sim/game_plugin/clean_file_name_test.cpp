/*
 * Runs CleanFileName over a table of save names and compares each result whole: the run of spaces
 * right before the last dot goes, and other spaces stay.
 */
#include "platform/sim/game_plugin/clean_file_name.h"

#include <gtest/gtest.h>

#include "tests/support/param_names.h"

namespace Larkspur::Platform::Sim {
namespace {

struct NameCase {
    std::string saveName;
    std::string fileName;
};

class CleanFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(CleanFileNameTest, DropsTheSpacesBeforeTheExtensionOnly) {
    EXPECT_EQ(CleanFileName(GetParam().saveName), GetParam().fileName);
}

// In "a .b .c" the last dot alone counts, giving "a .b.c"; " .mcaddon" is unchanged, as dropping
// its space would leave nothing before the dot.
INSTANTIATE_TEST_SUITE_P(
    Names, CleanFileNameTest,
    testing::Values(NameCase{"trail_markers .mcaddon", "trail_markers.mcaddon"},
                    NameCase{"Night Sky   .mcpack", "Night Sky.mcpack"},
                    NameCase{"Name.old .ext", "Name.old.ext"}, NameCase{"a .b .c", "a .b.c"},
                    NameCase{"plain.mcaddon", "plain.mcaddon"},
                    NameCase{"no extension ", "no extension "}, NameCase{" .mcaddon", " .mcaddon"},
                    NameCase{"", ""}),
    [](const auto& testCase) { return Engine::Testing::ParamName(testCase.param.saveName); });

}  // namespace
}  // namespace Larkspur::Platform::Sim
