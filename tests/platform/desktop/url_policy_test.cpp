/*
 * Tests which links and file paths may be opened. The refusal functions return a reason as text
 * and an empty reason means accepted, so the checks come down to whether that string is empty. The
 * URL table runs through one parameterized test, which prints a failing URL through Printable
 * because several rows hold control characters.
 */
#include "platform/desktop/url_policy.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/param_names.h"

namespace Larkspur::Platform {
namespace {

struct UrlCase {
    std::string url;
    bool opened;
};

class UrlPolicyTest : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlPolicyTest, OnlyAbsoluteWebAndMailUrlsAreOpened) {
    const auto& c = GetParam();
    const std::string why = UrlRefusal(c.url);
    EXPECT_EQ(why.empty(), c.opened) << Printable(c.url) << ": " << why;
}

// The scheme matches in either case, and a web URL needs a host: a port or a user name alone is
// not enough. The row with an explicit length of 21 keeps the 20 characters up to the last slash
// plus the NUL, where a plain literal would end. The bytes c3 a9 are an accented letter and pass,
// while c2 85 encode the control character U+0085 and are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, UrlPolicyTest,
    testing::Values(
        UrlCase{"https://example.com/privacy", true}, UrlCase{"http://example.com", true},
        UrlCase{"HTTPS://Example.com/A?b=1#c", true},
        UrlCase{"https://user@example.com:8443/x", true}, UrlCase{"http://[::1]:8080/", true},
        UrlCase{"mailto:support@example.com", true},
        UrlCase{"MAILTO:support@example.com?subject=Hi", true},
        UrlCase{"https://example.com/caf\xc3\xa9", true},
        // refused
        UrlCase{"", false}, UrlCase{"example.com/privacy", false}, UrlCase{"/privacy", false},
        UrlCase{"//example.com/x", false}, UrlCase{"https:/example.com", false},
        UrlCase{"https://", false}, UrlCase{"https:///path", false}, UrlCase{"http://:80/", false},
        UrlCase{"http://user@/x", false}, UrlCase{"mailto:", false},
        UrlCase{"javascript:alert(1)", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"data:text/html,hi", false}, UrlCase{"ftp://example.com/", false},
        UrlCase{"market://details?id=x", false}, UrlCase{"--help", false},
        UrlCase{"-https://example.com", false}, UrlCase{" https://example.com", false},
        UrlCase{"https://example.com ", false}, UrlCase{"https://example.com/a b", false},
        UrlCase{"https://example.com/\n", false}, UrlCase{"https://example.com/\r\nX: y", false},
        UrlCase{"https://example.com/\t", false},
        UrlCase{std::string("https://example.com/\0x", 21), false},
        UrlCase{"https://example.com/\x7f", false}, UrlCase{"https://example.com/\xc2\x85", false}),
    [](const testing::TestParamInfo<UrlCase>& testCase) {
        return (testCase.param.opened ? "Opened_" : "Refused_") +
               Engine::Testing::ParamName(testCase.param.url);
    });

TEST(FilePathPolicyTest, OnlyAbsolutePathsWithoutControlCharactersAreOpened) {
    EXPECT_TRUE(FilePathRefusal("/data/addons/a b's (1).mcaddon").empty());
    EXPECT_FALSE(FilePathRefusal("addons/a.mcaddon").empty());
    EXPECT_FALSE(FilePathRefusal("-a.mcaddon").empty());
    EXPECT_FALSE(FilePathRefusal("").empty());
    EXPECT_FALSE(FilePathRefusal("/data/a\nb").empty());
}

TEST(PrintableTest, ReplacesControlCharactersOnly) {
    // Split in two because a hex escape takes in every hex digit that follows: written as one
    // literal, the c would become part of the escape.
    EXPECT_EQ(Printable("a\nb\x7f"
                        "c d"),
              "a?b?c d");
}

}  // namespace
}  // namespace Larkspur::Platform
