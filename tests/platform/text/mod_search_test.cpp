// Finding mods as the list does, with the platform's Unicode folding and collation.
#include <gtest/gtest.h>

#include "app/mods/mod_list_query.h"
#include "app/mods/search_match.h"
#include "platform/text/icu_text_collation.h"
#include "platform/text/unicode_text_folding.h"

namespace Larkspur::Platform::Text {
namespace {

using Mods::MatchKind;

// The suite's name generator turns name into the last part of the test name, so it has to be
// unique in the table and hold only letters, digits or underscores. Query and modName stay as
// typed; the test folds them.
struct MatchCase {
    const char* name;
    const char* query;
    const char* modName;
    MatchKind expected;
};

class Matching : public testing::TestWithParam<MatchCase> {};

TEST_P(Matching, AQueryFindsTheNamesThatAnswerIt) {
    const UnicodeTextFolding folding;
    const MatchCase& c = GetParam();
    // Both sides go through the same folding before they meet, and the query is split into words
    // only after it is folded. "CAFÉ" and "cafe" therefore compare as equal text.
    EXPECT_EQ(Mods::MatchName(Mods::QueryWords(folding.Fold(c.query)), folding.Fold(c.modName)),
              c.expected);
}

// The forgiving cases each hold one mistake, and swapped neighbours count as one: "muhsroom"
// passes while "mshrom", two letters short, does not. Length is counted in letters, not bytes:
// "грыбы" with five letters may have a mistake, but "грыб" with four may not, though it takes
// eight bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Languages, Matching,
    testing::Values(
        MatchCase{"AccentsDoNotCount", "cafe", "Café du Monde", MatchKind::Exact},
        MatchCase{"AccentsInTheQueryDoNotCount", "CAFÉ", "cafe", MatchKind::Exact},
        MatchCase{"CyrillicCase", "ДЕРЕВО", "Светлое дерево", MatchKind::Exact},
        MatchCase{"TurkishDottedCapital", "i", "İstanbul", MatchKind::Exact},
        MatchCase{"TurkishDotless", "i", "ılık", MatchKind::Exact},
        MatchCase{"GermanSharpS", "strasse", "Große Straße", MatchKind::Exact},
        MatchCase{"FullWidthLatin", "sky", "ＮＩＧＨＴ ＳＫＹ", MatchKind::Exact},
        MatchCase{"JapaneseInsideAWord", "きのこ", "光るきのこ", MatchKind::Exact},
        MatchCase{"ChineseInsideAWord", "蘑菇", "发光蘑菇", MatchKind::Exact},
        MatchCase{"KoreanSyllables", "버섯", "빛나는 버섯", MatchKind::Exact},
        MatchCase{"ArabicWithoutVowelMarks", "فطر", "فُطْر مضيء", MatchKind::Exact},
        MatchCase{"EveryWordSomewhere", "sky night", "Night Sky", MatchKind::Exact},
        MatchCase{"OneLetterMissing", "mushrom", "Glowing Mushrooms", MatchKind::Forgiving},
        MatchCase{"OneLetterWrong", "mushraoms", "Glowing Mushrooms", MatchKind::Forgiving},
        MatchCase{"TwoNeighboursSwapped", "muhsroom", "Glowing Mushrooms", MatchKind::Forgiving},
        MatchCase{"OneLetterTooMany", "flowerrs", "Meadow Flowers", MatchKind::Forgiving},
        MatchCase{"ForgivingInRussian", "грыбы", "Светящиеся грибы", MatchKind::Forgiving},
        MatchCase{"ShortRussianWordsMustBeExact", "грыб", "Светящиеся грибы", MatchKind::None},
        MatchCase{"ShortWordsMustBeExact", "skz", "Night Sky", MatchKind::None},
        MatchCase{"TwoMistakesAreTooMany", "mshrom", "Glowing Mushrooms", MatchKind::None},
        MatchCase{"AWordMissingIsNoMatch", "sky snail", "Night Sky", MatchKind::None}),
    [](const testing::TestParamInfo<MatchCase>& param) { return std::string(param.param.name); });

class ModListQueryTest : public testing::Test {
protected:
    // An entry holds the shown name, the English name and the date, which is empty for a packaged
    // mod. The numbers that Shown returns are positions in this list.
    void Load(std::vector<Mods::ModListEntry> entries, std::string_view locale) {
        query.SetEntries(std::move(entries), locale);
    }
    UnicodeTextFolding folding;
    IcuTextCollation collation;
    // Built from the two members above it, so it must stay declared after them.
    Mods::ModListQuery query{folding, collation};
};

TEST_F(ModListQueryTest, ExactMatchesComeFirstThenForgivingOnesEachInCatalogueOrder) {
    Load({{"Mushroom Soup", "Mushroom Soup", ""},
          {"Glowing Mushrooms", "Glowing Mushrooms", ""},
          {"Mushrom Lamp", "Mushrom Lamp", ""},
          {"Night Sky", "Night Sky", ""},
          {"Mushroom Cave", "Mushroom Cave", ""}},
         "en");
    // Entries 0, 1 and 4 contain "mushroom" as typed. Entry 2, "Mushrom Lamp", is one letter
    // short, so it follows them although its position is lower than 4. Entry 3 does not match at
    // all.
    EXPECT_EQ(query.Shown("mushroom", Mods::ModSort::Catalogue), (std::vector<int>{0, 1, 4, 2}));
    EXPECT_EQ(query.Shown("", Mods::ModSort::Catalogue), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(query.Shown("zebra", Mods::ModSort::Catalogue).empty());
}

TEST_F(ModListQueryTest, TheEnglishNameFindsAModShownInAnotherLanguage) {
    Load({{"Светящиеся грибы", "Glowing Mushrooms", ""}, {"Ночное небо", "Night Sky", ""}}, "ru");
    // "sky" occurs only in the English name of entry 1, while the next query occurs only in the
    // shown name of entry 0, so both names have to be searched.
    EXPECT_EQ(query.Shown("sky", Mods::ModSort::Catalogue), (std::vector<int>{1}));
    EXPECT_EQ(query.Shown("грибы", Mods::ModSort::Catalogue), (std::vector<int>{0}));
}

TEST_F(ModListQueryTest, ByNameFollowsTheLanguagesAlphabet) {
    Load({{"Zelt", "Tent", ""},
          {"Äpfel", "Apples", ""},
          {"Birne", "Pear", ""},
          {"Apfel", "Apple", ""}},
         "de");
    // German order is Apfel, Äpfel, Birne, Zelt. Comparing raw UTF-8 bytes would put Äpfel last,
    // because its first byte is greater than any ASCII letter.
    EXPECT_EQ(query.Shown("", Mods::ModSort::Name), (std::vector<int>{3, 1, 2, 0}));
}

TEST_F(ModListQueryTest, NewestFirstPutsOnlineModsByDateBeforeThePackagedOnes) {
    Load({{"Packaged A", "", ""},
          {"Packaged B", "", ""},
          {"Online old", "", "2026-03-01"},
          {"Online new", "", "2026-12-24"},
          {"Online same day", "", "2026-12-24"}},
         "en");
    // Entries 3 and 4 share a date and keep their catalogue order, then comes the older entry 2.
    // The packaged ones have no date and close the list, also in catalogue order.
    EXPECT_EQ(query.Shown("", Mods::ModSort::Newest), (std::vector<int>{3, 4, 2, 0, 1}));
    // The filter keeps its order too.
    EXPECT_EQ(query.Shown("online", Mods::ModSort::Newest, [](int id) { return id != 4; }),
              (std::vector<int>{3, 2}));
}

}  // namespace
}  // namespace Larkspur::Platform::Text
