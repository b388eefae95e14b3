/*
 * Checks how CSV text becomes a StringTable and which faults make it throw. A table knows all
 * locale codes and names of the file but holds texts only for the locales its choice function
 * returns. The first tests look up keys in well-formed tables; the parameterized suite feeds
 * broken ones through two choices and matches the error text, including which fault wins when
 * there are several.
 */
#include "engine/localization/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// Holds the first locale's texts only, as the app's table does for its fallback.
std::vector<std::string> FirstOnly(const std::vector<std::string>& codes) {
    // front() needs at least one code, so a header without locales has to be turned down before
    // the choice is asked for.
    return {codes.front()};
}

TEST(StringTableTest, HoldsTheChosenLocalesAndKnowsEveryCodeAndName) {
    // The choice names ja before en and leaves out ru, to show that neither its order nor its
    // omissions affect the codes. The last row has a comma, a line break and doubled quotes inside
    // quoted cells.
    const StringTable table = StringTable::FromCsv(
        "t.csv",
        "key,en,ru,ja\n"
        "locale_name,English,\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9,\n"
        "plain,Hello,\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82,Konnichiwa\n"
        "\"quoted\",\"Say \"\"hi\"\",\nthen go\",,Ja\n",
        [](const std::vector<std::string>&) {
            return std::vector<std::string>{"ja", "en"};
        });
    EXPECT_EQ(table.Codes(), (std::vector<std::string>{"en", "ru", "ja"}));
    // The ja cell of the name row is empty, so its code stands in as the display name.
    EXPECT_EQ(table.DisplayNames(),
              (std::vector<std::string>{
                  "English", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "ja"}));
    EXPECT_TRUE(table.HoldsTexts("en"));
    EXPECT_FALSE(table.HoldsTexts("ru"));
    EXPECT_TRUE(table.HoldsTexts("ja"));
    EXPECT_FALSE(table.HoldsTexts("de"));
    EXPECT_EQ(table.Find("plain", "en"), "Hello");
    EXPECT_EQ(table.Find("plain", "ja"), "Konnichiwa");
    EXPECT_EQ(table.Find("plain", "ru"), std::nullopt);  // not held
    EXPECT_EQ(table.Find("quoted", "en"), "Say \"hi\",\nthen go");
    EXPECT_EQ(table.Find("missing", "en"), std::nullopt);
    // Three rows follow the header, but the locale name row supplies display names and is not a
    // key, which leaves two.
    EXPECT_EQ(table.KeyCount(), 2u);
    EXPECT_TRUE(table.HasKey("quoted"));
    EXPECT_FALSE(table.HasKey(StringTable::LocaleNameKey));
}

TEST(StringTableTest, AnEmptyCellIsNotTranslated) {
    const StringTable table = StringTable::FromCsv("t.csv", "key,en,de\na,A,\nb,,B\n");
    // An empty cell gives the same answer as an unknown key, so a caller can treat both as nothing
    // to show.
    EXPECT_EQ(table.Find("a", "de"), std::nullopt);
    EXPECT_EQ(table.Find("b", "en"), std::nullopt);
    EXPECT_EQ(table.Find("b", "de"), "B");
}

TEST(StringTableTest, FindsEveryKeyOfALargeTable) {
    std::string text = "key,en,de\n";
    for (int i = 0; i < 5000; ++i) {
        text +=
            "k" + std::to_string(i) + ",e" + std::to_string(i) + ",d" + std::to_string(i) + "\n";
    }
    const StringTable table = StringTable::FromCsv("t.csv", text, FirstOnly);
    // The keys run from k0 to k4999, so k5000 below is the first one that must be absent. ASSERT
    // stops at the first wrong key instead of reporting thousands.
    ASSERT_EQ(table.KeyCount(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(table.Find("k" + std::to_string(i), "en"), "e" + std::to_string(i));
    }
    EXPECT_FALSE(table.HasKey("k5000"));
}

// The name becomes the test's suffix, and the message need only be a part of the error text, so
// some cases leave out the file and line.
struct BadTable {
    const char* name;
    std::string text;
    const char* message;
};

class StringTableRejects : public ::testing::TestWithParam<BadTable> {};

// The whole file is checked whichever columns are held.
TEST_P(StringTableRejects, NamingFileLineAndFault) {
    // Each text is loaded once with a default choice and once holding the first locale only; both
    // must give the same fault.
    for (const StringTable::LocaleChoice& keep :
         {StringTable::LocaleChoice(), StringTable::LocaleChoice(FirstOnly)}) {
        try {
            (void)StringTable::FromCsv("Translations.csv", GetParam().text, keep);
            // Reached only when FromCsv returns without throwing, which would otherwise let the
            // case pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const StringTableError& e) {
            EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos)
                << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringTableRejects,
    ::testing::Values(
        BadTable{"Empty", "", "Translations.csv:1: the table is empty"},
        BadTable{"OnlyBlankLines", "\n\r\n", "Translations.csv:1: the table is empty"},
        BadTable{"NoKeyHeader", "id,en\n",
                 "Translations.csv:1: the first cell of the header is \"key\""},
        BadTable{"NoLocale", "key\n", "names no locale"},
        BadTable{"EmptyCode", "key,en,\n", "column 3 has no locale code"},
        BadTable{"DuplicateCode", "key,en,en\n", "locale code \"en\" appears twice"},
        BadTable{"ShortRow", "key,en,ru\na,b\n",
                 "Translations.csv:2: the row has 2 cells, the header 3"},
        BadTable{"DuplicateKey", "key,en\na,1\n\"multi\nline\",x\na,2\n",
                 "Translations.csv:5: key \"a\" appears twice"},
        BadTable{"DuplicateQuotedKey", "key,en\na,1\n\"a\",2\n",
                 "Translations.csv:3: key \"a\" appears twice"},
        BadTable{"DuplicateNames", "key,en\nlocale_name,A\n\"locale_name\",B\n",
                 "Translations.csv:3: key \"locale_name\" appears twice"},
        BadTable{"EmptyKey", "key,en\n,x\n", "the row has no key"},
        BadTable{"CsvFault", "key,en\na,\"b\n", "Translations.csv:2:3: unterminated quoted cell"},
        BadTable{"CsvFaultInAColumnNotHeld", "key,en,de\na,b,c\"d\n",
                 "Translations.csv:2:6: a quote inside an unquoted cell"},
        BadTable{"InvalidUtf8InAColumnNotHeld", "key,en,de\na,b,\xC3(\n",
                 "Translations.csv:2:5: invalid UTF-8"},
        // A fault of the CSV is found first, wherever it is, as when the file was parsed
        // whole before its rows were looked at; among the table's faults the first row's.
        BadTable{"CsvFaultAfterATableFault", "key,en\na,1\na,2\nb,3,4\nc,\"x\"y\n",
                 "Translations.csv:5:6: text after the closing quote"},
        BadTable{"InvalidUtf8AfterACsvFault", "key,en\na,\"x\"y\nb,\xFF\n",
                 "Translations.csv:3:3: invalid UTF-8"},
        BadTable{"DuplicateBeforeAShortRow", "key,en\na,1\na,2\nb\n",
                 "Translations.csv:3: key \"a\" appears twice"},
        BadTable{"ShortRowBeforeADuplicate", "key,en\nb\na,1\na,2\n",
                 "Translations.csv:2: the row has 1 cells, the header 2"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Engine
