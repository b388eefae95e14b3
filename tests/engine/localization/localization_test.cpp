#include "engine/localization/localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/param_names.h"

namespace Engine {
namespace {

const char* const Translations =
    "key,en,ru,pt\n"
    "locale_name,English,\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9,\n"
    "file_saved,File saved,\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB,Arquivo salvo\n"
    "only_en,Only English,,\n"
    "only_ru,,\xD0\x94\xD0\xB0,\n";

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() : capture(log), localization(log) { log.SetEchoToStderr(false); }

    void Load() {
        localization.AddTable("Translations",
                              StringTable::FromCsv("Translations.csv", Translations));
    }
    const Locale& LocaleOf(const char* code) { return *localization.GetLocale(code); }

    Log log;
    LogCapture capture;
    Localization localization;
};

TEST_F(LocalizationTest, OffersTheLocalesInColumnOrderWithTheirNames) {
    Load();
    const auto& locales = localization.AvailableLocales();
    ASSERT_EQ(locales.size(), 3u);
    EXPECT_EQ(locales[0]->Code(), "en");
    EXPECT_EQ(locales[0]->Name(), "English");
    EXPECT_EQ(locales[1]->Code(), "ru");
    EXPECT_EQ(locales[2]->Name(), "pt");  // no display name given: the code
    EXPECT_EQ(localization.GetLocale("ru"), locales[1]);
    EXPECT_EQ(localization.GetLocale("de"), nullptr);
}

struct StartCase {
    const char* system;
    const char* selected;
};

class StartupLocale : public LocalizationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartupLocale, FollowsTheSystemLanguageElseTheFirst) {
    localization.SetSystemLanguage(GetParam().system);
    Load();
    EXPECT_EQ(localization.SelectedLocale()->Code(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Table, StartupLocale,
                         ::testing::Values(StartCase{"", "en"}, StartCase{"ru", "ru"},
                                           StartCase{"pt_BR", "pt"}, StartCase{"RU-ru", "ru"},
                                           StartCase{"de_DE", "en"}),
                         [](const ::testing::TestParamInfo<StartCase>& testCase) {
                             return "System" + Testing::ParamName(testCase.param.system) +
                                    "_Selects" + Testing::ParamName(testCase.param.selected);
                         });

TEST_F(LocalizationTest, FallsBackToTheFirstLocaleThenTheKeyWithOneWarning) {
    Load();
    localization.SetSelectedLocale(&LocaleOf("ru"));
    EXPECT_EQ(localization.GetLocalizedString("Translations", "file_saved"),
              "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");
    EXPECT_EQ(localization.GetLocalizedString("Translations", "only_en"), "Only English");
    localization.SetSelectedLocale(&LocaleOf("pt"));
    EXPECT_EQ(localization.GetLocalizedString("only_ru"), "only_ru");
    EXPECT_EQ(localization.GetLocalizedString("missing"), "missing");
    EXPECT_EQ(localization.GetLocalizedString("missing"), "missing");
    EXPECT_EQ(capture.Count("Missing localized string \"missing\" in table \"Translations\""), 1);
    EXPECT_EQ(capture.Count("Missing localized string \"only_ru\""), 1);
    EXPECT_EQ(localization.GetLocalizedString("Other", "file_saved"), "file_saved");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Missing string table \"Other\""));
}

TEST_F(LocalizationTest, NotifiesOnlyWhenTheSelectionChanges) {
    Load();
    std::vector<std::string> seen;
    localization.SelectedLocaleChanged().AddListener(
        [&](const Locale& l) { seen.push_back(l.Code()); });
    localization.SetSelectedLocale(&LocaleOf("ru"));
    localization.SetSelectedLocale(&LocaleOf("ru"));
    localization.SetSelectedLocale(&LocaleOf("en"));
    EXPECT_EQ(seen, (std::vector<std::string>{"ru", "en"}));
    // An explicit choice is kept when the system language is set later.
    localization.SetSystemLanguage("pt");
    EXPECT_EQ(localization.SelectedLocale()->Code(), "en");
}

TEST_F(LocalizationTest, RefusesAnEmptyOrForeignLocaleAndKeepsTheSelection) {
    Load();
    localization.SetSelectedLocale(&LocaleOf("ru"));
    localization.SetSelectedLocale(nullptr);
    const Locale stranger("de", "Deutsch");
    localization.SetSelectedLocale(&stranger);
    EXPECT_EQ(localization.SelectedLocale()->Code(), "ru");
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "Cannot select an empty locale; keeping \"ru\""));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Cannot select the unknown locale \"de\""));
}

struct BadTable {
    const char* name;
    std::string text;
    const char* message;
};

class StringTableRejects : public ::testing::TestWithParam<BadTable> {};

TEST_P(StringTableRejects, NamingFileLineAndFault) {
    try {
        (void)StringTable::FromCsv("Translations.csv", GetParam().text);
        FAIL() << "accepted";
    } catch (const StringTableError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringTableRejects,
    ::testing::Values(BadTable{"Empty", "", "Translations.csv:1: the table is empty"},
                      BadTable{"NoKeyHeader", "id,en\n",
                               "Translations.csv:1: the first cell of the header is \"key\""},
                      BadTable{"NoLocale", "key\n", "names no locale"},
                      BadTable{"EmptyCode", "key,en,\n", "column 3 has no locale code"},
                      BadTable{"DuplicateCode", "key,en,en\n", "locale code \"en\" appears twice"},
                      BadTable{"ShortRow", "key,en,ru\na,b\n",
                               "Translations.csv:2: the row has 2 cells, the header 3"},
                      BadTable{"DuplicateKey", "key,en\na,1\n\"multi\nline\",x\na,2\n",
                               "Translations.csv:5: key \"a\" appears twice"},
                      BadTable{"EmptyKey", "key,en\n,x\n", "the row has no key"},
                      BadTable{"CsvFault", "key,en\na,\"b\n",
                               "Translations.csv:2:3: unterminated quoted cell"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Engine
