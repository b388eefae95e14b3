/*
 * Tests Localization as its callers see it: which locales it offers, which one it selects, and
 * what a lookup returns when a text is missing. LocalizationTest loads the whole table from one
 * CSV. LocalizationFromFileTest serves the same texts as separate language files and records each
 * opening, so its tests can tell which languages are read, kept and dropped. FailedRead damages
 * the "ru" file in several ways and runs each fault through a later switch and through the start.
 * The system language has to be set before the table is added wherever a test is about the first
 * selection.
 */
#include "engine/localization/localization.h"

#include <gtest/gtest.h>

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/localization/language_files.h"
#include "tests/support/param_names.h"

namespace Engine {
namespace {

// The gaps are deliberate. "only_en" has a text just in the first language and "only_ru" has none
// there, which gives one key that can fall back and one that cannot. "pt" has no display name.
const char* const Translations =
    "key,en,ru,pt\n"
    "locale_name,English,\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9,\n"
    "file_saved,File saved,\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB,Arquivo salvo\n"
    "only_en,Only English,,\n"
    "only_ru,,\xD0\x94\xD0\xB0,\n";

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() : capture(log), localization(log) { log.SetEchoToStderr(false); }

    // Kept out of the constructor because some tests must set the system language before the table
    // arrives.
    void Load() {
        localization.AddTable("Translations",
                              StringTable::FromCsv("Translations.csv", Translations));
    }
    // Needs a loaded table that has the code: GetLocale gives null for an unknown one, and the
    // result is dereferenced here.
    const Locale& LocaleOf(const char* code) { return *localization.GetLocale(code); }

    // Declared first because the two members below are built on it; it is thus created before them
    // and destroyed after them.
    Log log;
    LogCapture capture;
    Localization localization;
};

TEST_F(LocalizationTest, OffersTheLocalesInColumnOrderWithTheirNames) {
    Load();
    const auto& locales = localization.AvailableLocales();
    // Stops the test on a wrong count, before the lines below index into the list.
    ASSERT_EQ(locales.size(), 3u);
    EXPECT_EQ(locales[0]->Code(), "en");
    EXPECT_EQ(locales[0]->Name(), "English");
    EXPECT_EQ(locales[1]->Code(), "ru");
    EXPECT_EQ(locales[2]->Name(), "pt");  // no display name given: the code
    // Compares pointers: the lookup returns the very object in the list, not an equal copy.
    EXPECT_EQ(localization.GetLocale("ru"), locales[1]);
    EXPECT_EQ(localization.GetLocale("de"), nullptr);
}

struct StartCase {
    const char* system;
    const char* selected;
};

class StartupLocale : public LocalizationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartupLocale, FollowsTheSystemLanguageElseTheFirst) {
    // The start locale is picked while the table is being added, so the system language comes
    // first.
    localization.SetSystemLanguage(GetParam().system);
    Load();
    EXPECT_EQ(localization.SelectedLocale()->Code(), GetParam().selected);
}

// "pt_BR" and "RU-ru" find their columns by language alone. "de_DE" has no column and so ends at
// the first one, as an empty system language does.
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
    // The "ru" cell is empty, so the text comes from the first locale. An empty cell counts as a
    // missing text and is not shown as an empty string.
    EXPECT_EQ(localization.GetLocalizedString("Translations", "only_en"), "Only English");
    localization.SetSelectedLocale(&LocaleOf("pt"));
    // With "pt" selected, both its cell and that of "en" are empty, so the key itself comes back.
    // The "ru" text is not used: the fallback goes to the first locale only. The call without a
    // table name uses "Translations".
    EXPECT_EQ(localization.GetLocalizedString("only_ru"), "only_ru");
    EXPECT_EQ(localization.GetLocalizedString("missing"), "missing");
    EXPECT_EQ(localization.GetLocalizedString("missing"), "missing");
    // Two lookups, one warning, so a text drawn every frame does not flood the log.
    EXPECT_EQ(capture.Count("Missing localized string \"missing\" in table \"Translations\""), 1);
    EXPECT_EQ(capture.Count("Missing localized string \"only_ru\""), 1);
    // An unknown table also yields the key, though the other table has a text for it, and the
    // warning names the table instead of the key.
    EXPECT_EQ(localization.GetLocalizedString("Other", "file_saved"), "file_saved");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Missing string table \"Other\""));
}

TEST_F(LocalizationTest, RuntimeTextsFallBackAsTheTableDoesAndNeverHideItsKeys) {
    Load();
    localization.SetRuntimeTexts("online.a.name", {{"en", "Castle"}, {"ru", "Zamok"}});
    // The table has this key already, so the text given here must never be shown.
    localization.SetRuntimeTexts("file_saved", {{"en", "Not this"}});
    localization.SetSelectedLocale(&LocaleOf("ru"));
    EXPECT_EQ(localization.GetLocalizedString("online.a.name"), "Zamok");
    localization.SetSelectedLocale(&LocaleOf("pt"));
    // There is no run-time text for "pt", so the one for the first locale is used, as for a gap in
    // the table.
    EXPECT_EQ(localization.GetLocalizedString("online.a.name"), "Castle");
    EXPECT_EQ(localization.GetLocalizedString("file_saved"), "Arquivo salvo");
    // Only the default table has them.
    EXPECT_EQ(localization.GetLocalizedString("Other", "online.a.name"), "online.a.name");
    // The keys that exist only at run time were found without a warning. The failed lookup in
    // "Other" does not count here, since its warning is about a missing table.
    EXPECT_EQ(capture.Count("Missing localized string"), 0);
}

TEST_F(LocalizationTest, NotifiesOnlyWhenTheSelectionChanges) {
    Load();
    std::vector<std::string> seen;
    localization.SelectedLocaleChanged().AddListener(
        [&](const Locale& l) { seen.push_back(l.Code()); });
    // Three selections give two notifications, because the second one names the locale already
    // selected.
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
    // A well-formed locale, but one that no loaded table offers, so it must be refused although
    // its pointer is valid.
    const Locale stranger("de", "Deutsch");
    localization.SetSelectedLocale(&stranger);
    EXPECT_EQ(localization.SelectedLocale()->Code(), "ru");
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "Cannot select an empty locale; keeping \"ru\""));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Cannot select the unknown locale \"de\""));
}

// A table read from language files that the test can change, remove or break while it is in
// use; it records every file opened.
class LocalizationFromFileTest : public LocalizationTest {
protected:
    LocalizationFromFileTest() { WriteFiles(Translations); }

    // Overwrites the files of the same name, the index included, so calling it again also mends
    // what a test has broken.
    void WriteFiles(const std::string& csv) {
        for (auto& [name, contents] : SplitByLanguage("Translations.csv", csv)) {
            files["texts/" + name] = std::move(contents);
        }
    }
    void LoadFromFile() {
        localization.AddTable("Translations",
                              LanguageFilesSource{"texts", [this](const std::string& path) {
                                                      // Recorded before the file is opened, so an attempt
                                                      // that fails is counted as well.
                                                      opened.push_back(path);
                                                      return Open(path);
                                                  }});
    }
    // The locales whose texts are held, by what a lookup without fallback finds.
    std::vector<std::string> Held() {
        std::vector<std::string> held;
        for (const Locale* locale : localization.AvailableLocales()) {
            if (localization.FindText("Translations", "file_saved", locale->Code())) {
                held.push_back(locale->Code());
            }
        }
        return held;
    }

    // Serves the file, or fails as a disk does after `readable` bytes.
    class FileBuffer : public std::stringbuf {
    public:
        // With npos as the limit the whole text is kept and `broken` is false. It becomes true
        // only when the limit cuts something off, so a limit at or beyond the end still gives a
        // normal end of file.
        FileBuffer(const std::string& text, std::size_t readable)
            : std::stringbuf(text.substr(0, readable)), broken(readable < text.size()) {}

    protected:
        // Called when the buffered bytes are used up. A cut file throws here instead of reporting
        // its end; the standard input functions of a stream turn that into badbit, which lets a
        // reader tell a failed disk from a short file.
        int_type underflow() override {
            const int_type next = std::stringbuf::underflow();
            if (next == traits_type::eof() && broken) {
                throw std::runtime_error("input/output error");
            }
            return next;
        }

    private:
        bool broken;
    };
    class FileStream : public std::istream {
    public:
        // The base class is constructed before `buffer` exists, so it starts with a null buffer
        // and gets the real one in the body. Setting it also clears the error state that the null
        // buffer had caused.
        FileStream(const std::string& text, std::size_t readable)
            : std::istream(nullptr), buffer(text, readable) {
            rdbuf(&buffer);
        }

    private:
        FileBuffer buffer;
    };

    std::unique_ptr<std::istream> Open(const std::string& path) {
        const auto file = files.find(path);
        if (file == files.end()) {
            throw std::runtime_error(path + ": no such file");
        }
        // Just the file named in `brokenFile` is cut short; the others are served whole whatever
        // `readable` says.
        return std::make_unique<FileStream>(file->second,
                                            path == brokenFile ? readable : std::string::npos);
    }

    std::map<std::string, std::string> files;
    std::string brokenFile;  // the one that fails after `readable` bytes
    // npos means no limit, so with this value even the file named above reads normally.
    std::size_t readable = std::string::npos;
    std::vector<std::string> opened;
};

TEST_F(LocalizationFromFileTest, AStartReadsTheIndexTheFirstAndTheSystemsLanguageOnly) {
    localization.SetSystemLanguage("ru_RU");
    LoadFromFile();
    // The order shows the steps: the index says what exists, the first language is needed for
    // fallbacks, and the system's language is the one shown. "pt" is offered but not opened.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"texts/index.csv", "texts/en.csv", "texts/ru.csv"}));
    EXPECT_EQ(localization.SelectedLocale()->Code(), "ru");
    EXPECT_EQ(Held(), (std::vector<std::string>{"en", "ru"}));
    // Every locale is offered, with its name, though two are held.
    std::vector<std::string> names;
    for (const Locale* locale : localization.AvailableLocales()) {
        names.push_back(locale->Name());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "English", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "pt"}));
}

TEST_F(LocalizationFromFileTest, ASwitchReadsOnlyTheNewLanguageBeforeTheListenersRun) {
    LoadFromFile();
    EXPECT_EQ(Held(), (std::vector<std::string>{"en"}));
    localization.SetRuntimeTexts("online.a.name", {{"en", "Castle"}, {"ru", "Zamok"}});
    std::vector<std::string> seen;
    // The listener looks up a text during the notification, so `seen` would hold the wrong words
    // if a switch told its listeners before the new texts were in.
    localization.SelectedLocaleChanged().AddListener(
        [&](const Locale&) { seen.push_back(localization.GetLocalizedString("file_saved")); });

    // Drops the record of the start, so that what follows lists the switches alone.
    opened.clear();
    localization.SetSelectedLocale(&LocaleOf("pt"));
    EXPECT_EQ(opened, (std::vector<std::string>{"texts/pt.csv"}));
    // "en" stays although it is no longer selected, because gaps in any other language are filled
    // from it.
    EXPECT_EQ(Held(), (std::vector<std::string>{"en", "pt"}));
    EXPECT_EQ(localization.GetLocalizedString("only_en"), "Only English");
    localization.SetSelectedLocale(&LocaleOf("ru"));
    EXPECT_EQ(opened, (std::vector<std::string>{"texts/pt.csv", "texts/ru.csv"}));
    EXPECT_EQ(Held(), (std::vector<std::string>{"en", "ru"}));  // the language left goes
    EXPECT_EQ(localization.GetLocalizedString("only_ru"), "\xD0\x94\xD0\xB0");
    // The texts that came at run time follow every switch.
    EXPECT_EQ(localization.GetLocalizedString("online.a.name"), "Zamok");
    // Back to the first language: its texts are held already.
    localization.SetSelectedLocale(&LocaleOf("en"));
    // Still the two openings made for "pt" and "ru".
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"Arquivo salvo", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB",
                                              "File saved"}));
    // The "ru" texts went with the switch, and the first language has nothing for this key, so the
    // key is shown.
    EXPECT_EQ(localization.GetLocalizedString("only_ru"), "only_ru");
    EXPECT_EQ(localization.GetLocalizedString("online.a.name"), "Castle");
}

struct FileFault {
    const char* name;
    std::optional<std::string> file;  // what texts/ru.csv holds; none: it went away
    std::size_t readable;             // bytes read before the disk fails
    const char* why;
};

// Each case breaks "ru" in its own way, and both tests below run for each of them.
class FailedRead : public LocalizationFromFileTest,
                   public ::testing::WithParamInterface<FileFault> {
protected:
    void Break() {
        // A copy, taken before the entry is overwritten or erased, so that `mend` can put the
        // sound text back later.
        const std::string sound = files["texts/ru.csv"];
        if (GetParam().file) {
            files["texts/ru.csv"] = *GetParam().file;
        } else {
            files.erase("texts/ru.csv");
        }
        brokenFile = "texts/ru.csv";
        readable = GetParam().readable;
        // Lifts the read limit as well as restoring the text. `brokenFile` may keep its value,
        // since a limit of npos cuts nothing.
        mend = [this, sound] {
            files["texts/ru.csv"] = sound;
            readable = std::string::npos;
        };
    }
    std::function<void()> mend;
};

TEST_P(FailedRead, ASwitchKeepsTheTextsAndTheSelectionAndSaysWhyOnce) {
    LoadFromFile();
    // Leaves the first language before the fault, so the test shows that the current selection is
    // kept and not merely that it falls back to "en".
    localization.SetSelectedLocale(&LocaleOf("pt"));
    int changes = 0;
    // Added after the switch to "pt", so the count starts with the switch that fails.
    localization.SelectedLocaleChanged().AddListener([&](const Locale&) { ++changes; });
    Break();

    localization.SetSelectedLocale(&LocaleOf("ru"));
    EXPECT_EQ(localization.SelectedLocale()->Code(), "pt");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(localization.GetLocalizedString("file_saved"), "Arquivo salvo");
    EXPECT_EQ(Held(), (std::vector<std::string>{"en", "pt"}));
    EXPECT_EQ(capture.Count("Cannot load the texts of \"ru\""), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().why));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "; keeping \"pt\""));

    // Once the file is sound again, the switch works.
    mend();
    // A failure is not remembered: the same call opens the file anew and now succeeds, with the
    // single notification counted below.
    localization.SetSelectedLocale(&LocaleOf("ru"));
    EXPECT_EQ(localization.GetLocalizedString("file_saved"), "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");
    EXPECT_EQ(changes, 1);
}

TEST_P(FailedRead, AtTheStartStopsItWithWhatIsWrong) {
    // Makes "ru" one of the languages read at the start; otherwise its broken file would not be
    // opened and nothing would fail.
    localization.SetSystemLanguage("ru");
    Break();
    try {
        LoadFromFile();
        FAIL() << "the start went on";
    } catch (const std::exception& e) {
        // The faults may arrive as different exception types, so the handler takes their common
        // base and looks for the reason within the message.
        EXPECT_NE(std::string(e.what()).find(GetParam().why), std::string::npos) << e.what();
    }
    // A start that fails leaves nothing half loaded, not even the locales the index had already
    // named.
    EXPECT_TRUE(localization.AvailableLocales().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedRead,
    ::testing::Values(
        FileFault{"Vanished", std::nullopt, std::string::npos, "texts/ru.csv: no such file"},
        FileFault{"Unreadable", "key,ru\nfile_saved,\xD0\xA4\n", 10,
                  "texts/ru.csv: cannot be read"},
        FileFault{"Malformed", "key,ru\na,\"b\n", std::string::npos,
                  "texts/ru.csv:2:3: unterminated quoted cell"},
        FileFault{"AnotherLanguage", "key,pt\na,b\n", std::string::npos,
                  "texts/ru.csv: holds the texts of \"pt\", where the index says \"ru\""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LocalizationFromFileTest, WithoutReadingInTheBackgroundAChoiceIsAppliedAndToldAtOnce) {
    LoadFromFile();
    std::vector<std::string> told;
    localization.SelectedLocaleChanged().AddListener(
        [&](const Locale& l) { told.push_back("changed " + l.Code()); });
    const auto done = [&](const Locale& l) { told.push_back("done " + l.Code()); };
    // ReadInBackground was not called, so the file is read within this call, and both the
    // listeners and the callback have run when it returns.
    localization.ChooseLocale(&LocaleOf("ru"), done);
    EXPECT_EQ(localization.GetLocalizedString("file_saved"), "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");
    // A refused choice and one that cannot be read tell what stays selected.
    const Locale stranger("de", "Deutsch");
    localization.ChooseLocale(&stranger, done);
    files.erase("texts/pt.csv");
    localization.ChooseLocale(&LocaleOf("pt"), done);
    // The single "changed ru" comes from the first choice. The refused "de" and the unreadable
    // "pt" each add a "done ru", as the callback is told what is still selected.
    EXPECT_EQ(told, (std::vector<std::string>{"changed ru", "done ru", "done ru", "done ru"}));
    EXPECT_EQ(capture.Count("Cannot load the texts of \"pt\""), 1);
}

TEST_F(LocalizationFromFileTest, ABrokenIndexOrFirstLanguageStopsTheStart) {
    // A key that appears twice makes the first language invalid. Unlike a failed switch later on,
    // this has no earlier texts to keep, so adding the table throws.
    files["texts/en.csv"] = "key,en\na,1\na,2\n";
    EXPECT_THROW(LoadFromFile(), StringTableError);
    // Restores all the files, so that the next failure comes from the index alone.
    WriteFiles(Translations);
    files["texts/index.csv"] = "code,name\nen,English\n";
    EXPECT_THROW(LoadFromFile(), StringTableError);
    files.erase("texts/index.csv");
    // This exception starts in the test's own Open and has to come through AddTable to the caller.
    EXPECT_THROW(LoadFromFile(), std::runtime_error);
    // Three failed attempts under one table name have left no locale behind.
    EXPECT_TRUE(localization.AvailableLocales().empty());
}

}  // namespace
}  // namespace Engine
