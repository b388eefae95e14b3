/*
 * Runs IsRightToLeftLanguage over a table of codes with hyphens, underscores, encodings and
 * modifiers, and prints the code that fails.
 */
#include "engine/localization/writing_direction.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct DirectionCase {
    const char* code;
    bool rightToLeft;
};

TEST(WritingDirectionTest, LanguagesAndScriptsReadRightToLeftAsTheirScriptRuns) {
    // A script tag outweighs the language: ar is right to left but ar-Latn is not, and pa becomes
    // so as pa-Arab. The code arn shows that starting with ar is not enough.
    const DirectionCase cases[] = {
        {"ar", true},    {"AR", true},           {"ar_EG.UTF-8", true}, {"ar-SA", true},
        {"fa_IR", true}, {"he", true},           {"iw_IL", true},       {"ur-PK", true},
        {"ckb", true},   {"pa-Arab", true},      {"az_Arab_IR", true},  {"yi@euro", true},
        {"en", false},   {"en_US.UTF-8", false}, {"hi", false},         {"zh-Hans", false},
        {"ja", false},   {"ku-Latn", false},     {"ar-Latn", false},    {"", false},
        {"arn", false},  {"pa", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsRightToLeftLanguage(c.code), c.rightToLeft) << c.code;
    }
}

}  // namespace
}  // namespace Engine
