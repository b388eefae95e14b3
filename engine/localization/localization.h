#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <istream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/listener_list.h"
#include "engine/core/log.h"
#include "engine/localization/language_files.h"
#include "engine/localization/locale.h"
#include "engine/localization/string_table.h"
#include "engine/ui/text_language.h"

namespace Engine {

class MainThreadDispatcher;
class WorkerThread;

// The localization service: the locales the app offers, the selected one, and synchronous
// lookup of texts by table and key.
//
// Locales are the columns of the tables, in the order the data gives them (the first table
// added decides the order; a later table's new codes follow). At start the selected locale is
// the first of the system's languages that a locale matches (MatchLocale: "DE", "de_DE" and
// "de-DE.UTF-8" mean "de"), else the first locale; an explicit SetSelectedLocale wins from
// then on.
//
// A table read from language files (AddTable with a source, see language_files.h) holds the
// texts of two locales only: the first (the fallback) and the selected one; it reads the index
// and those two files, never the others. Selecting a locale whose texts are not held reads
// that locale's file alone, before anyone is told of the change, so every listener already
// sees the new language; the texts of the locale selected before (unless the first) are let
// go. When that reading fails (the file went away or became invalid while the app runs)
// nothing changes: the texts shown stay those of the selected locale, the selection stays
// what it was (so whoever reads it back stores and shows the truth), and one error line says
// why; silently showing keys instead of texts would be worse.
//
// A person's choice (ChooseLocale) reads that file on a thread of the localization's own once
// ReadInBackground was called, so that no frame waits for it: until the texts are in,
// everything stays on the locale shown (the selection, every lookup, the writing direction),
// and the selection with every listener follows in a later frame, all at once.
//
// Lookup falls back in this order: the selected locale, then the first locale (the one the
// texts are written in); an entry missing everywhere returns the key itself and writes one
// warning per table and key for the life of the service, so a missing text is visible
// without flooding the log. Main thread only (the reading thread reads files, nothing else).
class Localization final : public TextLanguage {
public:
    static constexpr std::string_view DefaultTable = "Translations";

    explicit Localization(Log& log);
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Adds (or replaces) the table `name` as built: it holds the texts it was built with and
    // is never read again.
    void AddTable(std::string name, StringTable table);
    // Reads the table `name` from the language files of `source` and adds (or replaces) it,
    // holding the texts of the first locale and of the one selected once it is added. Throws
    // what reading throws (StringTableError for a malformed index or file).
    void AddTable(std::string name, LanguageFilesSource source);
    // The text of `key` in `table` for the locale `code`, without any fallback; empty when the
    // table, the key or the text is missing or the locale's texts are not held. The view lasts
    // until the selection changes.
    [[nodiscard]] std::optional<std::string_view> FindText(std::string_view table,
                                                           std::string_view key,
                                                           std::string_view code) const;

    [[nodiscard]] const std::vector<const Locale*>& AvailableLocales() const { return available; }
    // The locale with the code (exact match), or null.
    [[nodiscard]] const Locale* GetLocale(std::string_view code) const;
    // The locale a code as people and systems write it means (see Engine::MatchLocale), or
    // null: how stored and system language codes are read.
    [[nodiscard]] const Locale* MatchLocale(std::string_view code) const;
    // Null only while no table is loaded.
    [[nodiscard]] const Locale* SelectedLocale() const { return selected; }
    // The selected locale's code, for the rich texts to shape with; empty while none is.
    [[nodiscard]] std::string_view TextLanguageCode() const override {
        return selected != nullptr ? std::string_view(selected->Code()) : std::string_view();
    }
    // Selects one of AvailableLocales(); the change notification runs when the selection
    // changes. Null or a locale this service does not own is refused with a warning and the
    // selection stays.
    void SetSelectedLocale(const Locale* locale);
    // A person's choice of locale: selects it as SetSelectedLocale does, then runs `whenDone`
    // with the locale selected (the one chosen, or the one kept when it was refused or its texts
    // could not be read). Reading in the background, a locale whose texts are not held is read
    // and checked on the reading thread, and the selection, its listeners and `whenDone` follow
    // together in the dispatcher phase of the frame after the reading ends. A selection made
    // before then (by either call) replaces the choice: its reading is let go and its
    // `whenDone` never runs, so the newest choice is the one applied.
    void ChooseLocale(const Locale* locale, std::function<void(const Locale&)> whenDone);
    // From now on ChooseLocale reads on the reading thread, handing the outcome to `dispatcher`
    // (which must outlive this service). Until then it reads at once, as SetSelectedLocale does.
    void ReadInBackground(MainThreadDispatcher& dispatcher);
    // Blocks until the newest reading has handed its outcome to the dispatcher, so that the
    // next dispatcher phase applies it: headless frames wait for it before that phase, so that
    // a choice takes effect in a predictable frame. Returns at once when nothing is read.
    void WaitForReading();
    // Runs with the new locale after every change of the selection.
    [[nodiscard]] ListenerList<const Locale&>& SelectedLocaleChanged() { return changed; }

    // The system's language as a code ("ru", "pt_BR", "de-DE") or a priority list of codes
    // in the form of the LANGUAGE variable ("gsw:de:en"); empty when unknown. Setting it
    // re-derives the start-up choice unless a locale was selected explicitly.
    void SetSystemLanguage(std::string code);
    [[nodiscard]] const std::string& SystemLanguage() const { return systemLanguage; }

    // Texts that arrive while the app runs (an online catalogue's), for `key` of the default
    // table, by locale code; they replace any earlier ones for the key and follow the same
    // fallback (the selected locale, then the first). Callers keep their keys apart from the
    // packaged table's (a prefix of their own): a key the table has wins.
    void SetRuntimeTexts(std::string key, std::vector<std::pair<std::string, std::string>> texts);
    // Runtime texts by key, as SetRuntimeTexts files them.
    using RuntimeTexts =
        std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>>;
    // Many at once, as SetRuntimeTexts for each: a table filed elsewhere (on a worker) is
    // taken whole while none are set, so thousands cost the main thread nothing.
    void AddRuntimeTexts(RuntimeTexts texts);
    // Room for `more` keys of runtime texts, before setting many at once.
    void ReserveRuntimeTexts(std::size_t more) { runtimeTexts.reserve(runtimeTexts.size() + more); }

    // The text of `key` in `table` with the fallback above. Never throws.
    [[nodiscard]] std::string GetLocalizedString(std::string_view table, std::string_view key);
    [[nodiscard]] std::string GetLocalizedString(std::string_view key) {
        return GetLocalizedString(DefaultTable, key);
    }

private:
    struct Table {
        std::string name;
        std::vector<std::string> codes;  // every locale it offers, held or not
        // One part for a table added whole; one per held locale for language files.
        std::vector<StringTable> parts;
        LanguageFilesSource source;  // without `open` for a table added whole
        std::vector<LanguageFile> files;

        [[nodiscard]] std::optional<std::string_view> Find(std::string_view key,
                                                           std::string_view code) const;
        [[nodiscard]] bool HasKey(std::string_view key) const;
        [[nodiscard]] bool Holds(std::string_view code) const;
    };

    // A language file that a table lacks for a locale about to be selected.
    struct Reading {
        std::string table;
        LanguageFilesSource source;
        LanguageFile file;
    };
    struct ReadOutcome;

    void Install(Table table, const std::vector<std::string>& names);
    [[nodiscard]] const Table* Find(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> CodesToHold(const std::vector<std::string>& codes) const;
    [[nodiscard]] std::vector<Reading> ReadingsFor(const Locale& locale) const;
    // Any thread: reads only what it is given.
    [[nodiscard]] static std::vector<StringTable> Read(const std::vector<Reading>& readings);
    void Keep(const std::vector<Reading>& readings, std::vector<StringTable> texts);
    void CannotLoad(const Locale& locale, std::string_view why);
    [[nodiscard]] bool HoldTexts(const Locale& locale);
    bool Apply(const Locale& locale, bool held);
    void TakeReading(const Locale& locale, std::uint64_t choice, ReadOutcome& outcome);
    void ChooseStartupLocale();
    bool Select(const Locale* locale);
    void WarnOnce(std::string_view table, std::string_view key, const std::string& line);
    [[nodiscard]] std::optional<std::string> FindRuntimeText(std::string_view table,
                                                             std::string_view key) const;

    Log& log;
    std::vector<Table> tables;
    std::vector<std::unique_ptr<Locale>> locales;
    std::vector<const Locale*> available;
    const Locale* selected = nullptr;
    bool explicitlySelected = false;
    std::string systemLanguage;
    ListenerList<const Locale&> changed;
    std::set<std::pair<std::string, std::string>, std::less<>> warned;
    RuntimeTexts runtimeTexts;
    MainThreadDispatcher* dispatcher = nullptr;  // set: choices are read in the background
    std::uint64_t selections = 0;  // a reading applies only when no selection came after it
    // Expires with the service; what a reading hands the dispatcher holds it weakly.
    std::shared_ptr<Localization*> lifeToken = std::make_shared<Localization*>(this);
    std::future<void> reading;  // ready once the newest reading has handed its outcome on
    // Last, so it goes first: no reading of it still runs once the rest has gone.
    std::unique_ptr<WorkerThread> reader;
};

// The system's language as a gettext program on Linux reads it, in the form SetSystemLanguage
// takes. The message locale is the first set of LC_ALL, LC_MESSAGES and LANG; when it is "C",
// "POSIX" or unset the answer is empty and LANGUAGE is ignored, as gettext ignores it.
// Otherwise the LANGUAGE priority list wins when set ("gsw:de:en"), else the message locale
// without its charset ("ru_RU" for "ru_RU.UTF-8"). The first form reads `getEnvironment`
// instead of the process environment.
[[nodiscard]] std::string SystemLanguageFromEnvironment(
    const std::function<const char*(const char*)>& getEnvironment);
[[nodiscard]] std::string SystemLanguageFromEnvironment();

}  // namespace Engine
