/*
 * Runs a table of names through IsPlainFileName, which accepts a single path component and rejects
 * separators, control characters, the two dot names and overlong names, and checks how
 * PrintableFileName writes out special characters.
 */
#include "engine/services/plain_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/param_names.h"

namespace Engine {
namespace {

struct NameCase {
    std::string name;
    bool plain;
};

class PlainFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlainFileNameTest, Decides) {
    EXPECT_EQ(IsPlainFileName(GetParam().name), GetParam().plain)
        << PrintableFileName(GetParam().name);
}

// Lengths 255 and 256 sit on both sides of the limit. The name with a zero byte passes its length
// 3, since a string built from the bare literal would end after "a", which is a plain name.
INSTANTIATE_TEST_SUITE_P(
    Names, PlainFileNameTest,
    ::testing::Values(NameCase{"castle.mcaddon", true}, NameCase{"My Mod (1).mcpack", true},
                      NameCase{"...", true}, NameCase{".hidden", true},
                      NameCase{"зáмок.mcworld", true}, NameCase{std::string(255, 'a'), true},
                      NameCase{"", false}, NameCase{".", false}, NameCase{"..", false},
                      NameCase{"/", false}, NameCase{"a/b", false}, NameCase{"../x", false},
                      NameCase{"/etc/passwd", false}, NameCase{"a\\b", false},
                      NameCase{std::string("a\0b", 3), false}, NameCase{"a\nb", false},
                      NameCase{"tab\there", false}, NameCase{"del\x7f", false},
                      NameCase{std::string(256, 'a'), false}),
    [](const ::testing::TestParamInfo<NameCase>& testCase) {
        return (testCase.param.plain ? "Plain_" : "NotPlain_") +
               Testing::ParamName(testCase.param.name);
    });

TEST(PrintableFileNameTest, ShowsControlCharactersAsEscapes) {
    // Length 7 keeps the zero byte and what follows it. The backslash is escaped too, so a printed
    // escape cannot be confused with the same text in a name.
    EXPECT_EQ(PrintableFileName(std::string("a\nb\0c\\d", 7)), "a\\x0ab\\x00c\\x5cd");
    EXPECT_EQ(PrintableFileName("zámek"), "zámek");
}

}  // namespace
}  // namespace Engine
