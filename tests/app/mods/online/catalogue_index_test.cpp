/*
 * Checks the reader of the online catalogue index: a valid text becomes a serial and a list of
 * mods, and a single fault refuses the whole text with a CatalogueIndexError that says why. Small
 * helpers build a valid index as text, and the faulty cases are mostly that text with one thing
 * changed. So when the accepted format changes, the helpers must change with it, or the cases fail
 * for the wrong reason.
 */
#include "app/mods/online/catalogue_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Larkspur::Mods::Online {
namespace {

// The languages handed to the parser as known. "xx" is not among them, which the reading test
// relies on.
const std::vector<std::string> Codes = {"en", "de", "ja"};
// Has the length of a SHA-256 written in hex, 64 digits; each pair "aa" reads as the byte 0xaa.
const std::string Hash(64, 'a');

// Builds one valid entry; the arguments go in unescaped, so a test can also pass broken ones. The
// picture's address is plain http on the loopback address, which the parser accepts, while the
// add-on's https address is refused once it becomes http.
std::string Mod(const std::string& id, const std::string& fileName = "pre_castle.mcaddon",
                const std::string& texts = R"({"en": {"name": "Castle", "description": "d",
                                                "versions": "v"}})") {
    return R"({"id": ")" + id + R"(", "fileName": ")" + fileName +
           R"(", "addon": {"url": "https://example.org/a.mcaddon", "size": 10, "sha256": ")" +
           Hash +
           R"("}, "picture": {"url": "http://127.0.0.1:8080/p.png", "size": 5, "sha256": ")" +
           Hash + R"("}, "added": "2026-02-03", "texts": )" + texts + "}";
}

// The version is passed as text and lands in the JSON without quotes, so "1" becomes the number 1.
std::string Index(const std::string& mods, const std::string& version = "1") {
    return R"({"formatVersion": )" + version + R"(, "serial": 7, "mods": [)" + mods + "]}";
}

// The texts are given as de, xx, en and come out as en, de: English moves to the front and the
// unknown language is dropped.
TEST(CatalogueIndex, ReadsEveryMemberAndPutsEnglishFirst) {
    const CatalogueIndex index =
        ParseCatalogueIndex(Index(Mod("castle", "pre_castle.mcaddon",
                                      R"({"de": {"name": "Burg", "description": "", "versions": ""},
                      "xx": {"name": "?", "description": "", "versions": ""},
                      "en": {"name": "Castle", "description": "d", "versions": "v"}})")),
                            Codes);
    EXPECT_EQ(index.serial, 7u);
    ASSERT_EQ(index.mods.size(), 1u);
    const OnlineMod& mod = index.mods[0];
    EXPECT_EQ(mod.id, "castle");
    EXPECT_EQ(mod.addon.url, "https://example.org/a.mcaddon");
    EXPECT_EQ(mod.addon.size, 10u);
    EXPECT_EQ(mod.addon.sha256[0], 0xaa);
    EXPECT_EQ(mod.picture.size, 5u);
    EXPECT_EQ(mod.added, "2026-02-03");
    // A language this app does not speak is left out.
    ASSERT_EQ(mod.texts.size(), 2u);
    EXPECT_EQ(mod.texts[0].code, "en");
    EXPECT_EQ(mod.texts[1].name, "Burg");
}

struct BadIndex {
    const char* name;
    std::string text;
    const char* problem;
};

class RefusedCatalogueIndex : public testing::TestWithParam<BadIndex> {};

// Even a fault in a single entry must throw, so no partly read index is returned. The expected
// words may stand anywhere in the message.
TEST_P(RefusedCatalogueIndex, IsRefusedWholeSayingWhy) {
    try {
        (void)ParseCatalogueIndex(GetParam().text, Codes);
        FAIL() << "accepted";
    } catch (const CatalogueIndexError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().problem), std::string::npos) << e.what();
    }
}

// Changes the first match only, so with a full entry the add-on's size or hash is altered and the
// picture's stays valid. The searched text must occur: otherwise find gives npos and replace
// throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedCatalogueIndex,
    testing::Values(
        BadIndex{"NotUtf8", Index(Mod("a\xff")), "not UTF-8"},
        BadIndex{"NotJson", Index(Mod("a")).substr(0, 40), "not JSON"},
        BadIndex{"UnknownVersion", Index(Mod("a"), "2"), "unknown format version"},
        BadIndex{"NoVersion", R"({"serial": 1, "mods": []})", "unknown format version"},
        BadIndex{"UnknownMember", Replaced(Index(""), "\"mods\"", "\"extra\": 1, \"mods\""),
                 "unknown member"},
        BadIndex{"NoSerial", R"({"formatVersion": 1, "mods": []})", "serial: missing"},
        BadIndex{"ZeroSerial", Replaced(Index(""), "7", "0"), "above 0"},
        BadIndex{"TooManyMods", Index([] {
                     // One zero plus MaxEntries more makes 50001 entries for a limit of 50000.
                     // They are numbers, not mod objects, so the expected message also shows that
                     // the count is judged before the entries are read.
                     std::string zeros = "0";
                     for (std::size_t i = 0; i < CatalogueIndex::MaxEntries; ++i) {
                         zeros += ",0";
                     }
                     return zeros;
                 }()),
                 "50001 mods, more than 50000"},
        BadIndex{"TooLarge", std::string(CatalogueIndex::MaxBytes + 1, ' '), "more than"},
        BadIndex{"TwiceTheSameId", Index(Mod("a") + "," + Mod("a")), "is there twice"},
        BadIndex{"BadId", Index(Mod("a b")), "an id is 1 to 64"},
        BadIndex{"FolderInFileName", Index(Mod("a", "../pre_x.mcaddon")), "not a plain file name"},
        BadIndex{"NoSaveName", Index(Mod("a", "castle.mcaddon")), "gives no save name"},
        BadIndex{"PlainHttp",
                 Replaced(Index(Mod("a")), "https://example.org", "http://example.org"),
                 "not an https URL"},
        BadIndex{"ZeroSize", Replaced(Index(Mod("a")), "\"size\": 10", "\"size\": 0"), "above 0"},
        BadIndex{"ShortHash", Replaced(Index(Mod("a")), Hash, "abc"), "64 hex digits"},
        BadIndex{"BadDate", Replaced(Index(Mod("a")), "2026-02-03", "3 Feb 2026"), "YYYY-MM-DD"},
        BadIndex{"NoEnglish",
                 Index(Mod("a", "pre_castle.mcaddon",
                           R"({"de": {"name": "Burg", "description": "", "versions": ""}})")),
                 "English"},
        BadIndex{"EmptyName",
                 Index(Mod("a", "pre_castle.mcaddon",
                           R"({"en": {"name": "", "description": "", "versions": ""}})")),
                 "name is not empty"}),
    [](const testing::TestParamInfo<BadIndex>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace Larkspur::Mods::Online
