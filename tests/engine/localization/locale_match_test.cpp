/*
 * Checks the way from a system's language setting to one of the app's locales.
 * SystemLanguageFromEnvironment turns environment variables into a code or a colon-separated list,
 * MatchFirstLocale walks such a list, and MatchLocale decides for a single code, comparing the
 * whole code, then the script, then the language. The tables cover each step by itself, first
 * against the app's columns and then against a list with regional variants. The last test sends a
 * list through Localization itself and follows the selection as the system language changes.
 */
#include "engine/localization/locale_match.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "tests/support/param_names.h"

namespace Engine {
namespace {

// The app's own columns, in its order.
const std::vector<std::string> kAppCodes = {"en", "ru", "es",      "pt", "de", "fr",
                                            "it", "pl", "tr",      "uk", "id", "vi",
                                            "ja", "ko", "zh-Hans", "ar", "hi"};

// Owns the locales of one case and offers them to the matching functions as the list of plain
// pointers they take.
class Locales {
public:
    explicit Locales(const std::vector<std::string>& codes) {
        for (const std::string& code : codes) {
            // Each locale sits in its own allocation, so the pointers put in the list stay valid
            // while the owning vector grows and moves its elements. The code serves as the name
            // too, since only codes are compared here.
            owned.push_back(std::make_unique<Locale>(code, code));
            list.push_back(owned.back().get());
        }
    }
    [[nodiscard]] std::string Match(std::string_view code) const {
        const Locale* locale = MatchLocale(list, code);
        // A null result becomes "(none)", so that a table can expect "no match" in the same text
        // field as a code.
        return locale != nullptr ? locale->Code() : "(none)";
    }
    // Passes the list on unsplit; taking it apart at the colons is part of what is tested.
    [[nodiscard]] std::string MatchFirst(std::string_view codes) const {
        const Locale* locale = MatchFirstLocale(list, codes);
        return locale != nullptr ? locale->Code() : "(none)";
    }

private:
    std::vector<std::unique_ptr<Locale>> owned;
    // Points into `owned`, in the same order, and so is valid only as long as this object.
    std::vector<const Locale*> list;
};

struct MatchCase {
    const char* code;
    const char* locale;
};

// GoogleTest accepts only letters, digits and underscores in a case name and wants it unique
// within the suite. Both fields therefore pass through ParamName, and the name holds the code as
// well as the result.
std::string MatchCaseName(const ::testing::TestParamInfo<MatchCase>& info) {
    return Testing::ParamName(info.param.code) + "_Means" + Testing::ParamName(info.param.locale);
}

class AppLocaleMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(AppLocaleMatch, FindsTheLocaleTheCodeMeans) {
    // The locales live only until the end of this statement. That is enough because Match returns
    // the code as a string of its own and not a pointer to a locale.
    EXPECT_EQ(Locales(kAppCodes).Match(GetParam().code), GetParam().locale);
}

// For "de_DE.UTF-8" the charset and region have no counterpart in the list, so the language "de"
// decides. Languages are compared whole: "deu" and "e" do not find "de" or "en". "zh_TW" still
// finds "zh-Hans", because with no traditional column the shared language is the best match left.
// "_DE" has a region but an empty language, which matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, AppLocaleMatch,
    ::testing::Values(
        // Case, separators, region, charset and modifier.
        MatchCase{"de", "de"}, MatchCase{"DE", "de"}, MatchCase{"de_DE", "de"},
        MatchCase{"de-DE", "de"}, MatchCase{"de_DE.UTF-8", "de"}, MatchCase{"de_AT.utf8", "de"},
        MatchCase{"De-ch", "de"}, MatchCase{"pt_BR", "pt"}, MatchCase{"pt_PT", "pt"},
        MatchCase{"es_MX.UTF-8", "es"}, MatchCase{"en_US", "en"}, MatchCase{"en_GB", "en"},
        MatchCase{"ru_RU.KOI8-R", "ru"}, MatchCase{"uk_UA.UTF-8", "uk"}, MatchCase{"fr_CA", "fr"},
        MatchCase{"it_CH", "it"}, MatchCase{"pl_PL", "pl"}, MatchCase{"tr_TR.UTF-8", "tr"},
        MatchCase{"id_ID", "id"}, MatchCase{"vi_VN", "vi"}, MatchCase{"ja_JP.eucJP", "ja"},
        MatchCase{"ko_KR.UTF-8", "ko"}, MatchCase{"ar_EG.UTF-8", "ar"}, MatchCase{"ar_SA", "ar"},
        MatchCase{"hi_IN", "hi"}, MatchCase{"de@euro", "de"}, MatchCase{"ca_ES@valencia", "(none)"},
        MatchCase{"sr_RS@latin", "(none)"},
        // Every way Chinese is written finds the one Chinese column.
        MatchCase{"zh", "zh-Hans"}, MatchCase{"ZH", "zh-Hans"}, MatchCase{"zh_CN", "zh-Hans"},
        MatchCase{"zh_CN.GB18030", "zh-Hans"}, MatchCase{"zh_SG.UTF-8", "zh-Hans"},
        MatchCase{"zh-Hans", "zh-Hans"}, MatchCase{"zh-hans-cn", "zh-Hans"},
        MatchCase{"zh_TW.UTF-8", "zh-Hans"}, MatchCase{"zh_HK", "zh-Hans"},
        MatchCase{"zh-Hant", "zh-Hans"},
        // Nothing to match: no language, another language, a language that only starts alike.
        MatchCase{"", "(none)"}, MatchCase{"_DE", "(none)"}, MatchCase{".UTF-8", "(none)"},
        MatchCase{"C", "(none)"}, MatchCase{"POSIX", "(none)"}, MatchCase{"nl_NL", "(none)"},
        MatchCase{"deu", "(none)"}, MatchCase{"e", "(none)"}),
    MatchCaseName);

// With a column per script and per region, the code's own script and region win.
class RegionalLocaleMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegionalLocaleMatch, PrefersTheWholeCodeThenTheScript) {
    // The order is part of the test. "pt" stands before "pt-BR", so taking the first locale of the
    // right language would fail for "pt_BR". "zh-Hant" stands before "zh-Hans" and "sr-Latn"
    // before "sr", so "zh" and "sr_RS" show that the better match wins and not the earlier one.
    const Locales locales({"pt", "pt-BR", "zh-Hant", "zh-Hans", "sr-Latn", "sr"});
    EXPECT_EQ(locales.Match(GetParam().code), GetParam().locale);
}

// A region can imply a script: "zh_TW" and "zh_HK" lead to "zh-Hant", "zh_CN" to "zh-Hans". A
// script that is written out is stronger, so "zh-Hans-HK" stays with "zh-Hans" although "zh_HK"
// does not. "pt_PT" has no column of its own and takes plain "pt".
INSTANTIATE_TEST_SUITE_P(
    Table, RegionalLocaleMatch,
    ::testing::Values(MatchCase{"pt_BR.UTF-8", "pt-BR"}, MatchCase{"PT-br", "pt-BR"},
                      MatchCase{"pt_BR@x", "pt-BR"}, MatchCase{"pt", "pt"},
                      MatchCase{"pt_PT", "pt"}, MatchCase{"zh_CN", "zh-Hans"},
                      MatchCase{"zh", "zh-Hans"}, MatchCase{"zh_TW", "zh-Hant"},
                      MatchCase{"zh_HK.UTF-8", "zh-Hant"}, MatchCase{"zh-Hant-HK", "zh-Hant"},
                      MatchCase{"zh-Hans-HK", "zh-Hans"}, MatchCase{"sr_RS", "sr"},
                      MatchCase{"sr-Latn-RS", "sr-Latn"}),
    MatchCaseName);

class PriorityListMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PriorityListMatch, TakesTheFirstCodeThatAnyLocaleMeans) {
    EXPECT_EQ(Locales(kAppCodes).MatchFirst(GetParam().code), GetParam().locale);
}

// The order of the request counts, not that of the app's columns: "nl:fr_BE:en" gives "fr"
// although "en" is the first column. Entries without a match are passed over, and so are empty
// ones, as in "::ko". If none is left, the result is null.
INSTANTIATE_TEST_SUITE_P(Table, PriorityListMatch,
                         ::testing::Values(MatchCase{"ja", "ja"}, MatchCase{"ja:en", "ja"},
                                           MatchCase{"gsw:de:en", "de"},
                                           MatchCase{"nl:fr_BE:en", "fr"},
                                           MatchCase{"en_US:en", "en"}, MatchCase{"::ko", "ko"},
                                           MatchCase{"nl:sv", "(none)"}, MatchCase{"", "(none)"}),
                         MatchCaseName);

// The process environment of one case: unset variables are absent.
struct EnvironmentCase {
    const char* name;
    std::map<std::string, std::string> variables;
    // The expected code or colon-separated list, empty when the environment settles on no
    // language.
    const char* language;
};

class SystemLanguage : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(SystemLanguage, IsReadAsGettextReadsIt) {
    const auto& variables = GetParam().variables;
    // Behaves like getenv: null for an absent variable, and an empty string for one that is set to
    // nothing. The pointer leads into the case's own map, which outlives the call.
    const auto lookup = [&](const char* name) -> const char* {
        const auto it = variables.find(name);
        return it != variables.end() ? it->second.c_str() : nullptr;
    };
    EXPECT_EQ(SystemLanguageFromEnvironment(lookup), GetParam().language);
}

// LC_ALL goes before LC_MESSAGES and that before LANG, with empty values skipped. The winner loses
// its charset and modifier, so "uk_UA.UTF-8@euro" becomes "uk_UA". LANGUAGE then replaces it with
// the whole list, but only if there was a winner other than C or POSIX: with LANG "C.UTF-8" and
// LANGUAGE "ja" the answer stays empty.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemLanguage,
    ::testing::Values(
        EnvironmentCase{"NothingSet", {}, ""},
        EnvironmentCase{"Lang", {{"LANG", "ja_JP.UTF-8"}}, "ja_JP"},
        EnvironmentCase{"LangWithModifier", {{"LANG", "uk_UA.UTF-8@euro"}}, "uk_UA"},
        EnvironmentCase{"MessagesBeforeLang",
                        {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
                        "fr_FR"},
        EnvironmentCase{"AllBeforeMessages",
                        {{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}},
                        "ko_KR"},
        EnvironmentCase{"EmptyCountsAsUnset", {{"LC_ALL", ""}, {"LANG", "vi_VN"}}, "vi_VN"},
        EnvironmentCase{
            "LanguageListWins", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ar:en"}}, "ar:en"},
        EnvironmentCase{"LanguageIgnoredUnderC", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "ja"}}, ""},
        EnvironmentCase{"LanguageIgnoredUnderPosix",
                        {{"LC_ALL", "POSIX"}, {"LANG", "ja_JP"}, {"LANGUAGE", "ja"}},
                        ""},
        EnvironmentCase{"LanguageIgnoredWithoutLocale", {{"LANGUAGE", "hi"}}, ""},
        EnvironmentCase{"EmptyLanguage", {{"LANG", "tr_TR.UTF-8"}, {"LANGUAGE", ""}}, "tr_TR"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The start-up choice reads a system priority list through the same matching.
TEST(LocalizationSystemLanguage, SelectsTheFirstOfTheSystemsLanguagesThatTheAppOffers) {
    Log log;
    log.SetEchoToStderr(false);
    Localization localization(log);
    // Set before there is a table, so it has to be kept until the locales are known. "gsw" then
    // finds nothing and "DE_ch.UTF-8" finds "de", ahead of the "en" that both lists contain.
    localization.SetSystemLanguage("gsw:DE_ch.UTF-8:en");
    localization.AddTable("Translations",
                          StringTable::FromCsv("t.csv", "key,en,de,zh-Hans\na,A,B,C\n"));
    EXPECT_EQ(localization.SelectedLocale()->Code(), "de");
    // Nobody has chosen a locale explicitly, so a new system language still moves the selection.
    localization.SetSystemLanguage("zh_TW.UTF-8");
    EXPECT_EQ(localization.SelectedLocale()->Code(), "zh-Hans");
    EXPECT_EQ(localization.MatchLocale("ZH_cn"), localization.GetLocale("zh-Hans"));
    // Without a match the selection goes to the first column; it does not stay with the "zh-Hans"
    // chosen just before.
    localization.SetSystemLanguage("nl:sv");
    EXPECT_EQ(localization.SelectedLocale()->Code(), "en");
}

}  // namespace
}  // namespace Engine
