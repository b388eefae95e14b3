#include "platform/net/request_url.h"

#include <gtest/gtest.h>

#include "tests/support/param_names.h"

namespace Larkspur::Platform {
namespace {

using Kind = RequestUrl::Kind;

struct ParseCase {
    const char* url;
    Kind kind;
    const char* localPath;  // for LocalFile
};

class ParseRequestUrlTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseRequestUrlTest, SortsTheUrlByWhereItLeads) {
    const auto& c = GetParam();
    const RequestUrl parsed = ParseRequestUrl(c.url);
    EXPECT_EQ(parsed.kind, c.kind) << c.url;
    if (c.kind == Kind::LocalFile) {
        EXPECT_EQ(parsed.localPath, c.localPath) << c.url;
    }
    if (c.kind == Kind::Unsupported) {
        EXPECT_FALSE(parsed.problem.empty()) << c.url;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseRequestUrlTest,
    testing::Values(
        ParseCase{"http://example.com/a", Kind::Http, ""},
        ParseCase{"HTTPS://example.com/a", Kind::Http, ""},
        ParseCase{"file:///assets/addons/a.mcaddon", Kind::LocalFile, "/assets/addons/a.mcaddon"},
        ParseCase{"FILE:///x", Kind::LocalFile, "/x"},
        ParseCase{"file://localhost/x/y", Kind::LocalFile, "/x/y"},
        ParseCase{"file:///with%20space/a%2Bb", Kind::LocalFile, "/with space/a+b"},
        ParseCase{"file:///keeps/#and?", Kind::LocalFile, "/keeps/#and?"},
        ParseCase{"/plain/absolute/path.zip", Kind::LocalFile, "/plain/absolute/path.zip"},
        ParseCase{"file://otherhost/x", Kind::Unsupported, ""},
        ParseCase{"file:relative/x", Kind::Unsupported, ""},
        ParseCase{"file:///broken%2", Kind::Unsupported, ""},
        ParseCase{"file:///nul%00byte", Kind::Unsupported, ""},
        ParseCase{"relative/path", Kind::Unsupported, ""}, ParseCase{"", Kind::Unsupported, ""},
        ParseCase{"ftp://example.com/a", Kind::Unsupported, ""},
        ParseCase{"http://example.com/a\nb", Kind::Unsupported, ""}),
    [](const testing::TestParamInfo<ParseCase>& testCase) {
        const char* kind = testCase.param.kind == Kind::Http        ? "Http_"
                           : testCase.param.kind == Kind::LocalFile ? "LocalFile_"
                                                                    : "Unsupported_";
        return kind + Engine::Testing::ParamName(testCase.param.url);
    });

TEST(UrlForDisplayTest, LeavesOutCredentialsQueriesAndLineBreaks) {
    EXPECT_EQ(UrlForDisplay("https://user:secret@host:8080/p/a?token=1#frag"),
              "https://host:8080/p/a");
    EXPECT_EQ(UrlForDisplay("http://host"), "http://host");
    EXPECT_EQ(UrlForDisplay("http://host/a\nb"), "http://host/a?b");
    EXPECT_EQ(UrlForDisplay("/plain/path"), "/plain/path");
}

}  // namespace
}  // namespace Larkspur::Platform
