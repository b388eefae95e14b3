/*
 * Splits one many-language CSV into files held in memory, reads them back through the index and
 * compares the result with a table parsed straight from the unsplit text. Folder joins the two
 * halves: its constructor runs the split, and its Source serves the pieces by path to
 * ReadLanguageIndex and ReadLanguageFile. Two tables of faulty input then fix the exact messages,
 * one for a source that cannot be split and one for an index that cannot be read. A message gives
 * the file and, where a line or cell is at fault, its place, so a change of wording or of counting
 * shows up here.
 */
#include "engine/localization/language_files.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A folder of language files held in memory.
struct Folder {
    std::map<std::string, std::string> files;

    // The split names its files without a folder. The prefix must equal the folder name that
    // Source gives, or no lookup such as "f/ru.csv" would find its entry.
    explicit Folder(const std::string& csv) {
        for (auto& [name, contents] : SplitByLanguage("t.csv", csv)) {
            files["f/" + name] = std::move(contents);
        }
    }
    // The opener keeps a pointer to this Folder, so the Folder must outlive every source made from
    // it. It looks the path up when it is called, which lets a test replace a file after
    // construction.
    [[nodiscard]] LanguageFilesSource Source() const {
        return {"f", [this](const std::string& path) -> std::unique_ptr<std::istream> {
                    const auto file = files.find(path);
                    if (file == files.end()) {
                        // A missing file is an exception and not a null stream, so the reader gets
                        // the path along with the reason.
                        throw std::runtime_error(path + ": no such file");
                    }
                    return std::make_unique<std::istringstream>(file->second);
                }};
    }
};

// Texts a CSV must carry through unchanged: commas, quotes, line breaks, an empty cell.
const char* const Tricky =
    "key,en,ru,zh-Hans\n"
    "locale_name,English,\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9,\n"
    "plain,Hello,\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82,\xE4\xBD\xA0\xE5\xA5\xBD\n"
    "\"a,key\",\"Say \"\"hi\"\",\nthen go\",,\"\r\n\"\n"
    "link,\"<link=\"\"https://x.org\"\">x</link>\",\xD1\x8B,y\n";

TEST(LanguageFilesTest, EachLocaleReadsBackWithEveryTextOfTheWholeTable) {
    const Folder folder(Tricky);
    const StringTable whole = StringTable::FromCsv("t.csv", Tricky);
    const std::vector<LanguageFile> index = ReadLanguageIndex(folder.Source());
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[1].code, "ru");
    // The name travels from the locale_name row through the index. DisplayNames counts languages
    // without the key column, so 1 is "ru" in both places.
    EXPECT_EQ(index[1].name, whole.DisplayNames()[1]);
    EXPECT_EQ(index[2].name, "zh-Hans");  // no display name: the code
    EXPECT_EQ(index[2].file, "zh-Hans.csv");
    for (const LanguageFile& entry : index) {
        const StringTable one = ReadLanguageFile(folder.Source(), entry);
        EXPECT_EQ(one.Codes(), std::vector<std::string>{entry.code});
        // This has to stop the test: the loop below asks for rows up to the whole table's count,
        // which a shorter table would not have.
        ASSERT_EQ(one.KeyCount(), whole.KeyCount()) << entry.code;
        for (std::size_t row = 0; row < whole.KeyCount(); ++row) {
            const std::string_view key = whole.KeyAt(row);
            EXPECT_EQ(one.KeyAt(row), key);
            // Both sides are asked for the same key and code, so the empty "ru" cell of "a,key"
            // must give the same answer after the split as before it, whether or not that counts
            // as a text.
            EXPECT_EQ(one.Find(key, entry.code), whole.Find(key, entry.code))
                << entry.code << " " << key;
        }
    }
}

struct SourceFault {
    const char* name;
    const char* csv;
    const char* message;
};

class SplitRefuses : public ::testing::TestWithParam<SourceFault> {};

// The build reports the source's faults where the translator made them.
TEST_P(SplitRefuses, TheWholeSourceWithItsPlace) {
    try {
        (void)SplitByLanguage("assets/t.csv", GetParam().csv);
        // Without this line a source that is wrongly accepted would pass the test, because the
        // comparison runs only in the handler.
        FAIL() << "accepted";
    } catch (const StringTableError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Places count from 1. In "Unterminated" the third line is c,"d and its quote is the third
// character, hence 3:3; in "BadEncoding" the bad byte follows a,b and is the fourth. A repeated
// key concerns a whole row, so it has a line but no column. "column 3" in the last case counts the
// key column as the first.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitRefuses,
    ::testing::Values(
        SourceFault{"Unterminated", "key,en\na,b\nc,\"d\n",
                    "assets/t.csv:3:3: unterminated quoted cell"},
        SourceFault{"BadEncoding", "key,en\na,b\xFF\n", "assets/t.csv:2:4: invalid UTF-8"},
        SourceFault{"KeyTwice", "key,en\na,b\na,c\n", "assets/t.csv:3: key \"a\" appears twice"},
        SourceFault{"CodeNamesNoFile", "key,en,../x\na,b,c\n",
                    "assets/t.csv:1: a locale code names its file, so it holds only letters, "
                    "digits, '-' and '_': column 3 has \"../x\""}),
    [](const auto& param) { return std::string(param.param.name); });

struct IndexFault {
    const char* name;
    const char* index;
    const char* message;
};

class IndexRefused : public ::testing::TestWithParam<IndexFault> {};

TEST_P(IndexRefused, WithItsPlace) {
    Folder folder("key,en\na,b\n");
    // Replaces the index that the split has just made, so the reading half is tested on input the
    // split would not produce.
    folder.files["f/index.csv"] = GetParam().index;
    try {
        (void)ReadLanguageIndex(folder.Source());
        FAIL() << "accepted";
    } catch (const StringTableError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The cases separate checks that could be confused. "ShortRow" has two cells, while "NoFile" has
// three with the last one empty, so it passes the width check and fails on content. "Empty" has a
// sound header and no rows; its message has no line number because no row is at fault.
INSTANTIATE_TEST_SUITE_P(
    Table, IndexRefused,
    ::testing::Values(IndexFault{"WrongHeader", "code,file\nen,en.csv\n",
                                 "f/index.csv:1: the header is \"code,name,file\""},
                      IndexFault{"ShortRow", "code,name,file\nen,en.csv\n",
                                 "f/index.csv:2: the row has 2 cells, the header 3"},
                      IndexFault{"NoFile", "code,name,file\nen,English,\n",
                                 "f/index.csv:2: the row has no locale code or no file"},
                      IndexFault{"CodeTwice", "code,name,file\nen,A,a.csv\nen,B,b.csv\n",
                                 "f/index.csv:3: locale code \"en\" appears twice"},
                      IndexFault{"Malformed", "code,name,file\nen,\"A\n",
                                 "f/index.csv:2:4: unterminated quoted cell"},
                      IndexFault{"Empty", "code,name,file\n",
                                 "f/index.csv: the index names no locale"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Engine
