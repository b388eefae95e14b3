/*
 * Checks the JSON parser from both sides: what a good document turns into, and where and why a bad
 * one is refused. Parsed values carry their kind, their members in source order and the place they
 * started at, while a refusal arrives as a ParseError with a place and a message. Lines and
 * columns both count from 1. The last test covers the textual form of a path into a document.
 */
#include "engine/data/json.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/param_names.h"

namespace Engine::Json {
namespace {

TEST(JsonTest, ParsesEveryKindOfValueAndKeepsMemberOrder) {
    const Value v =
        Parse(R"({"b": true, "a": [1, -2.5, "x\u00e9\ud83d\ude00", null], "n": 9007199254740993})");
    ASSERT_TRUE(v.IsObject());
    ASSERT_EQ(v.Members().size(), 3u);
    EXPECT_EQ(v.Members()[0].first, "b");
    EXPECT_EQ(v.Members()[1].first, "a");
    const Value& a = *v.Find("a");
    EXPECT_TRUE(a.Items()[0].IsInteger());
    EXPECT_EQ(a.Items()[0].AsInteger(), 1);
    EXPECT_FALSE(a.Items()[1].IsInteger());
    EXPECT_DOUBLE_EQ(a.Items()[1].AsNumber(), -2.5);
    EXPECT_EQ(a.Items()[2].AsString(), "x\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_TRUE(a.Items()[3].IsNull());
    // Integers keep all 64 bits.
    EXPECT_EQ(v.Find("n")->AsInteger(), 9007199254740993);
}

TEST(JsonTest, ValuesRememberWhereTheyStart) {
    const Value v = Parse("{\n  \"a\": [\n    1,\n      \"s\"]\n}");
    const Value& a = *v.Find("a");
    // The second line is two spaces, then "a" with its quotes in columns 3 to 5, a colon, a space
    // and the bracket in column 8. A value's place is its own first character, not that of its
    // key.
    EXPECT_EQ(a.Where().line, 2);
    EXPECT_EQ(a.Where().column, 8);
    EXPECT_EQ(a.Items()[1].Where().line, 4);
    EXPECT_EQ(a.Items()[1].Where().column, 7);
}

// The message is only a part of the expected text, so the wording around it may change without
// touching the table.
struct BadCase {
    const char* text;
    int line;
    int column;
    const char* message;
};

class JsonRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(JsonRejects, WithPlaceAndReason) {
    const BadCase& c = GetParam();
    // The second argument of Parse limits the nesting to 8 levels, which the last row of the table
    // exceeds with its ninth bracket, in column 9.
    try {
        (void)Parse(c.text, 8);
        FAIL() << "accepted: " << c.text;
    } catch (const ParseError& e) {
        EXPECT_EQ(e.Where().line, c.line) << c.text;
        EXPECT_EQ(e.Where().column, c.column) << c.text;
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
            << c.text << " gave " << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonRejects,
    ::testing::Values(
        BadCase{"", 1, 1, "unexpected end"}, BadCase{"{\"a\": 1,}", 1, 9, "member name"},
        BadCase{"[1, 2,]", 1, 7, "unexpected ']'"},
        BadCase{"{\"a\": 1, \"a\": 2}", 1, 10, "duplicate key \"a\""},
        BadCase{"[01]", 1, 3, "leading zero"}, BadCase{"[1.]", 1, 4, "after '.'"},
        BadCase{"[1e]", 1, 4, "exponent"}, BadCase{"[1e999]", 1, 2, "out of range"},
        BadCase{"\"abc", 1, 5, "unterminated string"},
        BadCase{"\"a\tb\"", 1, 3, "control character"}, BadCase{"\"\\x\"", 1, 2, "invalid escape"},
        BadCase{"\"\\ud800\"", 1, 8, "unpaired high surrogate"},
        BadCase{"\"\xC3\x28\"", 1, 2, "invalid UTF-8"},
        BadCase{"\"\xED\xA0\x80\"", 1, 2, "invalid UTF-8"}, BadCase{"tru", 1, 1, "invalid literal"},
        BadCase{"// no\n1", 1, 1, "unexpected '/'"}, BadCase{"{} {}", 1, 4, "after the JSON value"},
        BadCase{"\n\n  [1 2]", 3, 6, "expected ',' or ']'"},
        BadCase{"[[[[[[[[[1]]]]]]]]]", 1, 9, "nesting deeper than 8"}),
    // Two cases share a message: the index keeps them apart.
    [](const ::testing::TestParamInfo<BadCase>& testCase) {
        return Testing::ParamName(testCase.param.message) + "_" + std::to_string(testCase.index);
    });

TEST(JsonPathTest, QuotesKeysThatAreNotIdentifiers) {
    const Path p = Path().Key("objects").Index(2).Key("a b").Key("x\"y");
    // A key shaped like an identifier follows a dot; any other goes into brackets as a quoted
    // string, with its inner quotes escaped.
    EXPECT_EQ(p.Text(), "$.objects[2][\"a b\"][\"x\\\"y\"]");
}

}  // namespace
}  // namespace Engine::Json
