/*
 * Checks the CSV reader through its two entrances, one taking the whole text and one pulling bytes
 * through a callback and handing out records. The good and bad tables are run through both, the
 * second with several piece sizes, and the results must be the same. Good input is compared by
 * cells, bad input by line, column and part of the message. A final test follows the line numbers
 * of records whose cells span lines.
 */
#include "engine/localization/csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Keeps only the cells, so that both ways of reading can be compared with the same expected rows.
Rows Cells(std::string_view text) {
    Rows rows;
    for (const CsvRow& row : ParseCsv(text)) {
        rows.push_back(row.cells);
    }
    return rows;
}

// The records of `text` read `pieceSize` bytes at a time, with the lines they start on.
struct Read {
    Rows rows;
    std::vector<int> lines;
};
// Adapts the callback reader to a plain result. The first callback fills the buffer, the second
// collects each record; a CsvError passes through to the caller.
Read InPieces(std::string_view text, std::size_t pieceSize) {
    Read read;
    std::size_t at = 0;
    ReadCsv(
        [&](char* buffer, std::size_t size) {
            // Never copies past the end of the text. Once everything is handed out the count is 0,
            // which is how the reader learns that the input is over.
            const std::size_t count = std::min(size, text.size() - at);
            std::memcpy(buffer, text.data() + at, count);
            at += count;
            return count;
        },
        [&](const CsvRecord& record) {
            std::vector<std::string>& cells = read.rows.emplace_back();
            for (const CsvCell& cell : record.cells) {
                // The text is stored as a string of its own here, so nothing of the record is
                // needed once the callback returns.
                cells.push_back(cell.Text());
            }
            read.lines.push_back(record.line);
        },
        pieceSize);
    return read;
}

// Small pieces split every cell, quote, line end, byte order mark and UTF-8 sequence.
constexpr std::size_t PieceSizes[] = {1, 2, 3, 5, 4096};

struct GoodCsv {
    const char* name;
    std::string text;
    Rows rows;
};

class CsvParses : public ::testing::TestWithParam<GoodCsv> {};

// A size of 1 puts a boundary between any two bytes, such as the halves of a doubled quote or of
// CR LF, while 4096 takes each of these texts in one piece.
TEST_P(CsvParses, IntoTheseCells) {
    EXPECT_EQ(Cells(GetParam().text), GetParam().rows);
    for (const std::size_t size : PieceSizes) {
        EXPECT_EQ(InPieces(GetParam().text, size).rows, GetParam().rows) << size;
    }
}

// A line break inside quotes belongs to the cell and is kept byte for byte, CR included; outside
// quotes it ends the record. A blank line yields no row at all, whereas ",," yields one row of
// three empty cells.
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
    // Runs one way of reading and checks the fault it throws. It is shared by both ways, and the
    // label in `how` tells which one, and which piece size, a failure belongs to.
    const auto expectFault = [&](const std::function<void()>& read, const std::string& how) {
        try {
            read();
            // ADD_FAILURE lets the test go on, so the remaining piece sizes are still tried.
            ADD_FAILURE() << how << ": accepted";
        } catch (const CsvError& e) {
            EXPECT_EQ(e.Line(), GetParam().line) << how;
            EXPECT_EQ(e.Column(), GetParam().column) << how;
            EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos)
                << how << ": " << e.what();
        }
    };
    expectFault([] { (void)ParseCsv(GetParam().text); }, "whole");
    // The piecewise reader must report the same fault as the whole text does. Because an encoding
    // fault outranks an earlier format fault, it has to look at the rest of the input before it
    // settles on a format fault.
    for (const std::size_t size : PieceSizes) {
        expectFault([&] { (void)InPieces(GetParam().text, size); },
                    "pieces of " + std::to_string(size));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvRejects,
    ::testing::Values(
        BadCsv{"Unterminated", "a,b\nc,\"open\nmore", 2, 3, "unterminated quoted cell"},
        BadCsv{"TextAfterQuote", "a,\"b\"c\n", 1, 6, "after the closing quote"},
        BadCsv{"QuoteInsideUnquoted", "a,b\"c\n", 1, 4, "quote inside an unquoted cell"},
        BadCsv{"LoneCarriageReturn", "a\rb\n", 1, 2, "carriage return"},
        BadCsv{"InvalidUtf8", "a,b\nc,\xFF\n", 2, 3, "invalid UTF-8"},
        BadCsv{"CutOffUtf8AtTheEnd", "a,\xC3", 1, 3, "invalid UTF-8"},
        BadCsv{"CutOffUtf8BeforeALineEnd", "x\r\n\"a\nb\xC3\n", 3, 2, "invalid UTF-8"},
        // Columns on the first line count the byte order mark for the encoding, not for
        // the format.
        BadCsv{"InvalidUtf8AfterAByteOrderMark",
               "\xEF\xBB\xBF"
               "a,\xFF",
               1, 6, "invalid UTF-8"},
        BadCsv{"QuoteAfterAByteOrderMark",
               "\xEF\xBB\xBF"
               "a\"b\n",
               1, 2, "quote inside"},
        // A fault of the encoding is the one reported, even after a fault of the format.
        BadCsv{"InvalidUtf8AfterAFormatFault", "a,\"b\"c\nd,\xFF\n", 2, 3, "invalid UTF-8"},
        BadCsv{"FaultAfterAMultiLineCell", "a\nb,\"c\nd\"e\n", 3, 3, "after the closing quote"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CsvTest, RowsRememberTheLineTheyStartOn) {
    const auto rows = ParseCsv("a\n\"b\nc\"\nd\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[2].line, 4);
    for (const std::size_t size : PieceSizes) {
        EXPECT_EQ(InPieces("a\n\"b\nc\"\nd\n", size).lines, (std::vector<int>{1, 2, 4})) << size;
    }
}

}  // namespace
}  // namespace Engine
