#include "engine/localization/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows Cells(std::string_view text) {
    Rows rows;
    for (const CsvRow& row : ParseCsv(text)) {
        rows.push_back(row.cells);
    }
    return rows;
}

struct GoodCsv {
    const char* name;
    std::string text;
    Rows rows;
};

class CsvParses : public ::testing::TestWithParam<GoodCsv> {};

TEST_P(CsvParses, IntoTheseCells) {
    EXPECT_EQ(Cells(GetParam().text), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvParses,
    ::testing::Values(GoodCsv{"Plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
                      GoodCsv{"CrLfAndNoFinalBreak", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
                      GoodCsv{"QuotedComma", "k,\"one, two\"\n", {{"k", "one, two"}}},
                      GoodCsv{"DoubledQuote", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
                      GoodCsv{"LineBreakInQuotes",
                              "k,\"line1\nline2\"\nx,y\n",
                              {{"k", "line1\nline2"}, {"x", "y"}}},
                      GoodCsv{"CrLfInQuotesKept", "k,\"a\r\nb\"\r\n", {{"k", "a\r\nb"}}},
                      GoodCsv{"EmptyCells", ",,\n", {{"", "", ""}}},
                      GoodCsv{"EmptyQuoted", "k,\"\"\n", {{"k", ""}}},
                      GoodCsv{"ByteOrderMarkSkipped", "\xEF\xBB\xBFkey,en\n", {{"key", "en"}}},
                      GoodCsv{"BlankLinesIgnored", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
                      GoodCsv{"Utf8Kept",
                              "k,\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\n",
                              {{"k", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB"}}},
                      GoodCsv{"SpacesKept", " a , b \n", {{" a ", " b "}}}),
    [](const auto& param) { return std::string(param.param.name); });

struct BadCsv {
    const char* name;
    std::string text;
    int line;
    int column;
    const char* message;
};

class CsvRejects : public ::testing::TestWithParam<BadCsv> {};

TEST_P(CsvRejects, WithLineAndColumn) {
    try {
        (void)ParseCsv(GetParam().text);
        FAIL() << "accepted";
    } catch (const CsvError& e) {
        EXPECT_EQ(e.Line(), GetParam().line);
        EXPECT_EQ(e.Column(), GetParam().column);
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvRejects,
    ::testing::Values(
        BadCsv{"Unterminated", "a,b\nc,\"open\nmore", 2, 3, "unterminated quoted cell"},
        BadCsv{"TextAfterQuote", "a,\"b\"c\n", 1, 6, "after the closing quote"},
        BadCsv{"QuoteInsideUnquoted", "a,b\"c\n", 1, 4, "quote inside an unquoted cell"},
        BadCsv{"LoneCarriageReturn", "a\rb\n", 1, 2, "carriage return"},
        BadCsv{"InvalidUtf8", "a,b\nc,\xFF\n", 2, 3, "invalid UTF-8"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CsvTest, RowsRememberTheLineTheyStartOn) {
    const auto rows = ParseCsv("a\n\"b\nc\"\nd\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[2].line, 4);
}

}  // namespace
}  // namespace Engine
