/*
 * Pins down the UTF-8 reader, validator, decoder and encoder by their observable results. One
 * table of byte sequences drives both the reader and the validator, so the two cannot come to
 * disagree about what is well formed. The later tests move on to whole texts: the offset reported
 * for a fault, the replacement of bad input by U+FFFD, and a round trip over the code points.
 * Throughout, a length of 0 from the reader means that no valid sequence starts at that offset.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// One row serves two tests: length and codePoint are compared with what the reader returns, while
// the validator test uses only whether length is 0. For a malformed row codePoint is not looked
// at.
struct SequenceCase {
    const char* name;
    std::string bytes;
    std::size_t length;  // 0: not valid UTF-8 at the start
    char32_t codePoint;
};

// The edges of every sequence length, and every way a sequence can be malformed.
const SequenceCase Sequences[] = {
    {"Nul", std::string(1, '\0'), 1, 0},
    {"LastAscii", "\x7F", 1, 0x7F},
    {"FirstTwoByte", "\xC2\x80", 2, 0x80},
    {"LastTwoByte", "\xDF\xBF", 2, 0x7FF},
    {"FirstThreeByte", "\xE0\xA0\x80", 3, 0x800},
    {"BeforeSurrogates", "\xED\x9F\xBF", 3, 0xD7FF},
    {"AfterSurrogates", "\xEE\x80\x80", 3, 0xE000},
    {"LastThreeByte", "\xEF\xBF\xBF", 3, 0xFFFF},
    {"FirstFourByte", "\xF0\x90\x80\x80", 4, 0x10000},
    {"LastCodePoint", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
    {"Cyrillic", "\xD0\x9C", 2, 0x41C},
    {"StrayContinuation", "\x80", 0, 0},
    {"OverlongTwoByteC0", "\xC0\xAF", 0, 0},
    {"OverlongTwoByteC1", "\xC1\xBF", 0, 0},
    {"OverlongThreeByte", "\xE0\x9F\xBF", 0, 0},
    {"OverlongFourByte", "\xF0\x8F\xBF\xBF", 0, 0},
    {"FirstSurrogate", "\xED\xA0\x80", 0, 0},
    {"LastSurrogate", "\xED\xBF\xBF", 0, 0},
    {"AboveLastCodePoint", "\xF4\x90\x80\x80", 0, 0},
    {"LeadF5", "\xF5\x80\x80\x80", 0, 0},
    {"LeadFF", "\xFF", 0, 0},
    {"CutOffTwoByte", "\xC3", 0, 0},
    {"CutOffFourByte", "\xF0\x9F\x98", 0, 0},
    {"ContinuationMissing",
     "\xE2\x82"
     "A",
     0, 0},
};

class Utf8Sequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Utf8Sequences, ReadingTheFirstSequenceGivesItsLengthAndCodePoint) {
    const SequenceCase& c = GetParam();
    // The added "z" gives every sequence a following byte. A valid one must stop before it, and a
    // cut-off one such as C3 must be refused because "z" is no continuation byte, not merely
    // because the text ended.
    const Utf8Sequence read = ReadUtf8(c.bytes + "z", 0);
    EXPECT_EQ(read.length, c.length);
    if (c.length != 0) {
        EXPECT_EQ(read.codePoint, c.codePoint);
    }
}

TEST_P(Utf8Sequences, ValidationAgreesWithReadingAndPointsAtTheFault) {
    const SequenceCase& c = GetParam();
    // 99 is a marker that no offset in these short texts can reach, so finding it afterwards
    // proves that valid input leaves the output untouched.
    std::size_t bad = 99;
    EXPECT_EQ(IsValidUtf8("ok" + c.bytes, &bad), c.length != 0);
    // The prefix "ok" takes offsets 0 and 1, so the tested sequence starts at 2. The offset names
    // the start of the faulty sequence, not the byte that breaks it: for E2 82 "A" it is 2,
    // although "A" stands at 4.
    EXPECT_EQ(bad, c.length != 0 ? 99u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Sequences, ::testing::ValuesIn(Sequences),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Utf8, ReadingStartsAtTheGivenOffset) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
    // The "a" is at offset 0, the two-byte letter at 1 and 2, and the four-byte emoji at 3 to 6.
    // Offset 2 is therefore a continuation byte, which cannot start a sequence.
    EXPECT_EQ(ReadUtf8(text, 1).length, 2u);
    EXPECT_EQ(ReadUtf8(text, 1).codePoint, U'\u00E9');
    EXPECT_EQ(ReadUtf8(text, 2).length, 0u);  // inside a sequence
    EXPECT_EQ(ReadUtf8(text, 3).codePoint, U'\U0001F600');
}

TEST(Utf8, EmptyAndPlainTextsAreValid) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("key,en\nhello,Hello\n"));
    EXPECT_TRUE(IsValidUtf8("\xD0\x9C\xD0\xBE\xD0\xB4\xD1\x8B \xE2\x86\x92 \xF0\x9F\x98\x80"));
    // Without an offset to fill, validation still answers.
    EXPECT_FALSE(IsValidUtf8("a\xFF"));
}

TEST(Utf8, ValidationFindsABadByteAnywhereInALongText) {
    // The whole text is checked in one pass and the fault located in a second: both agree
    // wherever the bad byte is, in sequences of every length.
    struct Run {
        std::string unit;  // one character
        int count;
    };
    // Each text comes to 150 or 160 bytes, so the bad byte is tried at many distances from both
    // ends.
    for (const Run& run : {Run{"a", 150}, Run{"\xD0\x96", 75}, Run{"\xE6\x97\xA5", 50},
                           Run{"\xF0\x9F\x98\x80", 40}}) {
        std::string text;
        for (int i = 0; i < run.count; ++i) {
            text += run.unit;
        }
        ASSERT_TRUE(IsValidUtf8(text)) << run.unit;
        for (std::size_t at = 0; at < text.size(); ++at) {
            std::string broken = text;
            // FF occurs nowhere in valid UTF-8, so writing it over any byte, lead or continuation,
            // is certain to break the text.
            broken[at] = '\xFF';
            std::size_t bad = 0;
            EXPECT_FALSE(IsValidUtf8(broken, &bad)) << run.unit << " at " << at;
            // Rounds down to the start of the character that was hit. With three-byte units and at
            // = 7, 7 - 7 % 3 gives 6: the lead byte at 6 is still intact, but its sequence is the
            // one that fails.
            EXPECT_EQ(bad, at - at % run.unit.size()) << run.unit << " at " << at;
        }
        // Cut short by one byte: the last sequence is unfinished.
        text.pop_back();
        // Only one-byte characters survive the cut, as 149 letters are still whole; a longer unit
        // loses its last continuation byte.
        EXPECT_EQ(IsValidUtf8(text), run.unit.size() == 1);
    }
}

TEST(Utf8, DecodingReplacesEachBadByteAndKeepsEverythingAround) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), (std::u32string{U'a', U'\u00E9'}));
    // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
    // one of them. The same goes for the "A" further down.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              (std::u32string{U'\uFFFD', U'b'}));
    EXPECT_EQ(DecodeUtf8("\xC3"), (std::u32string{U'\uFFFD'}));
    // An overlong pair is two bad bytes; a cut-off sequence before a good byte keeps it.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{U'\uFFFD', U'\uFFFD'}));
    EXPECT_EQ(DecodeUtf8("\xE2\x82"
                         "A"),
              (std::u32string{U'\uFFFD', U'\uFFFD', U'A'}));
    // An encoded surrogate is not replaced as a unit: ED fails, then A0 and 80 fail as stray
    // continuation bytes, which makes three replacements for three bytes.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80x"), (std::u32string{U'\uFFFD', U'\uFFFD', U'\uFFFD', U'x'}));
    EXPECT_EQ(DecodeUtf8(""), U"");
}

TEST(Utf8, EncodingWritesTheShortestFormAndReplacesWhatIsNoCodePoint) {
    EXPECT_EQ(EncodeUtf8(U"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
    // These are the last and first code points on either side of each change in length, so one
    // step too early or too late in choosing the length would show.
    EXPECT_EQ(EncodeUtf8(U"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"),
              "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
    std::u32string notCodePoints;
    // Built from numbers because a character literal may name neither a surrogate nor a value
    // above 10FFFF. Each becomes EF BF BD, which is U+FFFD in UTF-8.
    notCodePoints += static_cast<char32_t>(0xD800);
    notCodePoints += static_cast<char32_t>(0x110000);
    EXPECT_EQ(EncodeUtf8(notCodePoints), "\xEF\xBF\xBD\xEF\xBF\xBD");
    std::string appended = "x";
    AppendUtf8(appended, U'\u041C');
    EXPECT_EQ(appended, "x\xD0\x9C");
}

TEST(Utf8, EveryCodePointSurvivesARoundTrip) {
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates are encoded as U+FFFD, so they could not come back as themselves.
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        const std::string bytes = EncodeUtf8(std::u32string(1, cp));
        const Utf8Sequence read = ReadUtf8(bytes, 0);
        // ASSERT ends the test at the first mismatch; EXPECT could report more than a million of
        // them.
        ASSERT_EQ(read.length, bytes.size()) << std::hex << static_cast<unsigned>(cp);
        ASSERT_EQ(read.codePoint, cp) << std::hex << static_cast<unsigned>(cp);
    }
}

}  // namespace
}  // namespace Engine
