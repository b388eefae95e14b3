/*
 * Keeps the tables, the offered locales and the selection, and answers text lookups from them.
 * Adding a table goes through Install, which extends the offered locales and, until a locale is
 * chosen explicitly, derives the start-up one again. Every selection follows the same steps:
 * ReadingsFor lists the missing files, Read loads them, Keep swaps the texts in, and Apply changes
 * the selection and tells the listeners. ChooseLocale may move the Read step to a worker thread;
 * the outcome then returns through the dispatcher to TakeReading, and a counter of selections
 * discards it if a newer one was made meanwhile.
 */
#include "engine/localization/localization.h"

#include <algorithm>
#include <cstdlib>

#include "engine/localization/locale_match.h"
#include "engine/threading/dispatcher.h"
#include "engine/threading/worker_thread.h"

namespace Engine {

// What the reading thread hands back to the main thread for one choice.
struct Localization::ReadOutcome {
    // Filled on the reading thread and used on the main thread only after it was enqueued, so the
    // two never touch it at the same time. When `error` is set, `texts` stays empty.
    std::vector<Reading> readings;
    std::vector<StringTable> texts;
    std::optional<std::string> error;
    std::function<void(const Locale&)> whenDone;
};

Localization::Localization(Log& log) : log(log) {}
// Defined here because destroying the `reader` pointer needs the complete WorkerThread, which the
// header only declares.
Localization::~Localization() = default;

std::optional<std::string_view> Localization::Table::Find(std::string_view key,
                                                          std::string_view code) const {
    for (const StringTable& part : parts) {
        if (auto text = part.Find(key, code)) {
            return text;
        }
    }
    return std::nullopt;
}

// Asks about the key in the held parts, whatever the locale. GetLocalizedString uses it to let a
// packaged key win over a runtime text.
bool Localization::Table::HasKey(std::string_view key) const {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const StringTable& part) { return part.HasKey(key); });
}

bool Localization::Table::Holds(std::string_view code) const {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const StringTable& part) { return part.HoldsTexts(code); });
}

void Localization::AddTable(std::string name, StringTable table) {
    // The codes and display names are copied out before the table is moved into its part. `files`
    // stays empty, so ReadingsFor never asks for a reading of this table.
    Table added{std::move(name), table.Codes(), {}, {}, {}};
    const std::vector<std::string> names = table.DisplayNames();
    added.parts.push_back(std::move(table));
    Install(std::move(added), names);
}

void Localization::AddTable(std::string name, LanguageFilesSource source) {
    Table added{std::move(name), {}, {}, std::move(source), {}};
    // All of this table's reading happens before Install, so an index or file that throws leaves
    // the service unchanged.
    added.files = ReadLanguageIndex(added.source);
    std::vector<std::string> names;
    for (const LanguageFile& file : added.files) {
        added.codes.push_back(file.code);
        names.push_back(file.name);
    }
    const std::vector<std::string> hold = CodesToHold(added.codes);
    for (const LanguageFile& file : added.files) {
        // Goes over the files rather than over `hold`: a code listed there twice is read once, and
        // one this table does not offer is passed over.
        if (std::find(hold.begin(), hold.end(), file.code) != hold.end()) {
            added.parts.push_back(ReadLanguageFile(added.source, file));
        }
    }
    Install(std::move(added), names);
}

// Takes the table in by name, replacing an earlier one of that name. Locales are only ever added:
// those a replaced table brought stay offered, so pointers to them stay valid.
void Localization::Install(Table table, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < table.codes.size(); ++i) {
        // A code already offered keeps its Locale and its first display name. Each Locale has its
        // own allocation, so growing `locales` does not move it.
        if (GetLocale(table.codes[i]) == nullptr) {
            locales.push_back(std::make_unique<Locale>(table.codes[i], names[i]));
            available.push_back(locales.back().get());
        }
    }
    const auto existing = std::find_if(tables.begin(), tables.end(),
                                       [&](const Table& t) { return t.name == table.name; });
    if (existing != tables.end()) {
        *existing = std::move(table);
    } else {
        tables.push_back(std::move(table));
    }
    if (!explicitlySelected) {
        ChooseStartupLocale();
    }
}

// Predicts which locales will be in use once the table is installed, so that their files can be
// read beforehand. With no table yet, codes "en", "de", "ru" and the system language "de_DE" give
// "en" as the fallback and "de" as the selection to come.
std::vector<std::string> Localization::CodesToHold(const std::vector<std::string>& codes) const {
    // With nothing offered yet, this table's first code becomes the first locale. `codes` must not
    // be empty then.
    std::vector<std::string> hold{available.empty() ? codes.front() : available.front()->Code()};
    // `selected` cannot be null here: the flag is set only after a selection has succeeded.
    if (explicitlySelected) {
        hold.push_back(selected->Code());
        return hold;
    }
    // The locale ChooseStartupLocale will pick once this table's locales are offered too.
    std::vector<Locale> added;
    // `offered` points into this vector, so it must not reallocate while it is filled.
    added.reserve(codes.size());
    // Known locales first, then the new ones in table order, just as Install appends them;
    // MatchFirstLocale breaks ties by order and so gives the same answer later.
    std::vector<const Locale*> offered = available;
    for (const std::string& code : codes) {
        if (GetLocale(code) == nullptr) {
            offered.push_back(&added.emplace_back(code, code));
        }
    }
    if (const Locale* bySystem = MatchFirstLocale(offered, systemLanguage)) {
        hold.push_back(bySystem->Code());
    }
    return hold;
}

const Localization::Table* Localization::Find(std::string_view name) const {
    for (const Table& t : tables) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

std::optional<std::string_view> Localization::FindText(std::string_view tableName,
                                                       std::string_view key,
                                                       std::string_view code) const {
    const Table* table = Find(tableName);
    return table != nullptr ? table->Find(key, code) : std::nullopt;
}

const Locale* Localization::GetLocale(std::string_view code) const {
    for (const Locale* locale : available) {
        if (locale->Code() == code) {
            return locale;
        }
    }
    return nullptr;
}

const Locale* Localization::MatchLocale(std::string_view code) const {
    return Engine::MatchLocale(available, code);
}

void Localization::ChooseStartupLocale() {
    const Locale* bySystem = MatchFirstLocale(available, systemLanguage);
    // With no locale offered this passes null, which Select turns down without a log line.
    Select(bySystem != nullptr ? bySystem : available.empty() ? nullptr : available.front());
}

// An empty result means the locale needs no file: each table holds its texts, does not offer it,
// or was added whole. The source and the file entry are copied, so the reading thread never looks
// into `tables`.
std::vector<Localization::Reading> Localization::ReadingsFor(const Locale& locale) const {
    std::vector<Reading> readings;
    for (const Table& t : tables) {
        const auto file = std::find_if(t.files.begin(), t.files.end(), [&](const LanguageFile& f) {
            return f.code == locale.Code();
        });
        if (file != t.files.end() && !t.Holds(locale.Code())) {
            readings.push_back(Reading{t.name, t.source, *file});
        }
    }
    return readings;
}

std::vector<StringTable> Localization::Read(const std::vector<Reading>& readings) {
    // Read whole before any table changes, so one failing file leaves every table as it was.
    std::vector<StringTable> texts;
    texts.reserve(readings.size());
    for (const Reading& r : readings) {
        texts.push_back(ReadLanguageFile(r.source, r.file));
    }
    return texts;
}

void Localization::Keep(const std::vector<Reading>& readings, std::vector<StringTable> texts) {
    // Only the first locale's texts and the new ones stay: a language left is read again when
    // it comes back, rather than every language seen being kept.
    const std::string& first = available.front()->Code();
    for (std::size_t i = 0; i < readings.size(); ++i) {
        // Looked up again by name, because tables may have been added or replaced since the
        // readings were listed.
        const auto t = std::find_if(tables.begin(), tables.end(), [&](const Table& table) {
            return table.name == readings[i].table;
        });
        // A table added again while its file was read holds what it was added with.
        if (t == tables.end() || t->Holds(readings[i].file.code)) {
            continue;
        }
        // Must come before the new part is added, or that part would be erased as well. With "en"
        // first and "de" held, reading "ru" drops "de" and leaves "en" and "ru". Going back to
        // "en" needs no reading, so "ru" then stays until the next one.
        std::erase_if(t->parts, [&](const StringTable& part) { return !part.HoldsTexts(first); });
        t->parts.push_back(std::move(texts[i]));
    }
}

// At start-up nothing may be selected yet; the line then names an empty code.
void Localization::CannotLoad(const Locale& locale, std::string_view why) {
    log.Error("Cannot load the texts of \"" + locale.Code() + "\": " + std::string(why) +
              "; keeping \"" + (selected != nullptr ? selected->Code() : "") + "\"");
}

bool Localization::HoldTexts(const Locale& locale) {
    const std::vector<Reading> readings = ReadingsFor(locale);
    try {
        // Read finishes before Keep starts, so a file that throws changes no table.
        Keep(readings, Read(readings));
        return true;
    } catch (const std::exception& e) {
        CannotLoad(locale, e.what());
        return false;
    }
}

// Returns whether the requested locale was applied. Falling back to the first locale gives false,
// so callers do not take it for an explicit choice.
bool Localization::Apply(const Locale& locale, bool held) {
    if (!held && selected != nullptr) {
        return false;
    }
    // Never left without a selection: the first locale's texts are always held.
    selected = held ? &locale : available.front();
    // Runs after the texts and `selected` are in place, so a listener that looks up a text gets
    // the new language.
    changed.Invoke(*selected);
    return held;
}

bool Localization::Select(const Locale* locale) {
    // Counted before the early returns, so selecting the locale already shown also calls off a
    // choice still being read.
    ++selections;  // a choice still being read gives way to this selection
    if (locale == nullptr) {
        return false;
    }
    if (locale == selected) {
        // Counts as success: explicitly selecting the current locale fixes it against later
        // changes of the system language.
        return true;
    }
    return Apply(*locale, HoldTexts(*locale));
}

void Localization::SetSelectedLocale(const Locale* locale) {
    // Pointers are compared, not codes: a Locale with a known code from elsewhere is refused. It
    // must still be alive, since the warning reads its code.
    if (std::find(available.begin(), available.end(), locale) == available.end()) {
        log.Warning(std::string("Cannot select ") +
                    (locale == nullptr ? std::string("an empty locale")
                                       : "the unknown locale \"" + locale->Code() + "\"") +
                    "; keeping \"" + (selected != nullptr ? selected->Code() : "") + "\"");
        return;
    }
    // Select stands on the left so that it always runs; the other way round, `||` would skip it
    // once the flag is set. The flag never goes back to false.
    explicitlySelected = Select(locale) || explicitlySelected;
}

void Localization::ChooseLocale(const Locale* locale, std::function<void(const Locale&)> whenDone) {
    const bool offered = std::find(available.begin(), available.end(), locale) != available.end();
    std::vector<Reading> readings;
    if (offered && locale != selected && dispatcher != nullptr) {
        readings = ReadingsFor(*locale);
    }
    // Covers each case with nothing to read in the background: a refused locale, the one already
    // selected, texts already held, or no dispatcher. SetSelectedLocale then does the work,
    // warnings included, before this call returns.
    if (readings.empty()) {
        SetSelectedLocale(locale);
        if (selected != nullptr && whenDone) {
            whenDone(*selected);
        }
        return;
    }
    // The number identifies this choice. If "de" gets 5 and "ru" is chosen before its texts are
    // in, the counter stands at 6 and TakeReading drops the outcome numbered 5.
    const std::uint64_t choice = ++selections;
    auto outcome = std::make_shared<ReadOutcome>();
    outcome->readings = std::move(readings);
    outcome->whenDone = std::move(whenDone);
    auto handedOn = std::make_shared<std::promise<void>>();
    // Replaces the future of an earlier reading, so WaitForReading waits for the newest one.
    reading = handedOn->get_future();
    if (!reader) {
        reader = std::make_unique<WorkerThread>();
    }
    // Captures no `this`: Read is static, the dispatcher pointer is copied on the main thread, and
    // the service is reached only through the weak token. `locale` belongs to the service, so it
    // is dereferenced only after the token has been locked.
    reader->Run([outcome, handedOn, locale, choice, target = dispatcher,
                 life = std::weak_ptr<Localization*>(lifeToken)] {
        try {
            outcome->texts = Read(outcome->readings);
        } catch (const std::exception& e) {
            // An exception must not leave the worker's job; its message travels on as data and is
            // logged on the main thread.
            outcome->error = e.what();
        }
        target->Enqueue([outcome, locale, choice, life] {
            // The queued job can outlive the service. The lock then fails and the outcome is
            // dropped.
            if (const auto self = life.lock()) {
                (*self)->TakeReading(*locale, choice, *outcome);
            }
        });
        // Comes after Enqueue, so whoever WaitForReading releases finds the outcome already in the
        // dispatcher's queue.
        handedOn->set_value();
    });
}

// The main-thread half of ChooseLocale. It calls Apply directly rather than Select, as the choice
// was counted when it was made and its texts are already read.
void Localization::TakeReading(const Locale& locale, std::uint64_t choice, ReadOutcome& outcome) {
    if (choice != selections) {
        return;  // a later selection replaced this choice
    }
    if (outcome.error) {
        CannotLoad(locale, *outcome.error);
    } else {
        Keep(outcome.readings, std::move(outcome.texts));
    }
    // Apply stands first so that it runs whatever the flag says. After an error it returns false
    // and the flag keeps its value.
    explicitlySelected = Apply(locale, !outcome.error) || explicitlySelected;
    // After a failed reading this passes on the locale kept, not the one asked for.
    if (selected != nullptr && outcome.whenDone) {
        outcome.whenDone(*selected);
    }
}

void Localization::ReadInBackground(MainThreadDispatcher& mainThreadDispatcher) {
    dispatcher = &mainThreadDispatcher;
}

void Localization::WaitForReading() {
    // The future is invalid until a first background reading starts. Waiting does not use it up,
    // so further calls return at once.
    if (reading.valid()) {
        reading.wait();
    }
}

void Localization::SetSystemLanguage(std::string code) {
    systemLanguage = std::move(code);
    if (!explicitlySelected) {
        ChooseStartupLocale();
    }
}

void Localization::WarnOnce(std::string_view table, std::string_view key, const std::string& line) {
    // emplace reports whether the pair is new, so one set lookup both tests and records it.
    if (warned.emplace(std::string(table), std::string(key)).second) {
        log.Warning(line);
    }
}

void Localization::SetRuntimeTexts(std::string key,
                                   std::vector<std::pair<std::string, std::string>> texts) {
    runtimeTexts[std::move(key)] = std::move(texts);
}

void Localization::AddRuntimeTexts(RuntimeTexts texts) {
    // Moving the whole map avoids an insertion per key; once some texts exist they are merged, and
    // a later entry replaces the earlier one for its key.
    if (runtimeTexts.empty()) {
        runtimeTexts = std::move(texts);
        return;
    }
    for (auto& [key, byLocale] : texts) {
        runtimeTexts.insert_or_assign(key, std::move(byLocale));
    }
}

std::optional<std::string> Localization::FindRuntimeText(std::string_view tableName,
                                                         std::string_view key) const {
    // Runtime texts belong to the default table alone, so the same key in another table never
    // picks them up.
    if (runtimeTexts.empty() || tableName != DefaultTable) {
        return std::nullopt;
    }
    const auto found = runtimeTexts.find(std::string(key));
    if (found == runtimeTexts.end()) {
        return std::nullopt;
    }
    // Finds the text for a locale by exact code, or null. With "de" selected, "en" first and texts
    // for "en" and "ru", the selected locale finds nothing and the "en" text is returned.
    const auto textOf = [&](const Locale* locale) -> const std::string* {
        if (locale == nullptr) {
            return nullptr;
        }
        for (const auto& [code, text] : found->second) {
            if (code == locale->Code()) {
                return &text;
            }
        }
        return nullptr;
    };
    if (const std::string* text = textOf(selected)) {
        return *text;
    }
    if (const std::string* text = textOf(available.empty() ? nullptr : available.front())) {
        return *text;
    }
    return std::nullopt;
}

std::string Localization::GetLocalizedString(std::string_view tableName, std::string_view key) {
    const Table* table = Find(tableName);
    // Runtime texts are asked only when the table is absent or lacks the key. A key the table has
    // without a usable text does not fall through to them; it ends in the warning below.
    if (!runtimeTexts.empty() && (table == nullptr || !table->HasKey(key))) {
        if (auto text = FindRuntimeText(tableName, key)) {
            return std::move(*text);
        }
    }
    if (table == nullptr) {
        WarnOnce(tableName, key,
                 "Missing string table \"" + std::string(tableName) + "\" for key \"" +
                     std::string(key) + "\"");
        return std::string(key);
    }
    if (selected != nullptr) {
        if (auto text = table->Find(key, selected->Code())) {
            // Copied into a string, because the view points into a part that a later selection may
            // erase.
            return std::string(*text);
        }
    }
    if (!available.empty()) {
        if (auto text = table->Find(key, available.front()->Code())) {
            return std::string(*text);
        }
    }
    WarnOnce(tableName, key,
             "Missing localized string \"" + std::string(key) + "\" in table \"" +
                 std::string(tableName) + "\"");
    return std::string(key);
}

std::string SystemLanguageFromEnvironment(
    const std::function<const char*(const char*)>& getEnvironment) {
    const auto value = [&](const char* name) {
        const char* text = getEnvironment(name);
        // Turns an unset variable into an empty string, so that unset and empty are treated alike
        // below.
        return std::string(text != nullptr ? text : "");
    };
    std::string messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = value(name);
        if (!messages.empty()) {
            break;
        }
    }
    // Cuts at the first '.' or '@': "de_DE.UTF-8" gives "de_DE" and "sr_RS@latin" gives "sr_RS".
    // It precedes the test below so that "C.UTF-8" counts as "C". With neither sign, find_first_of
    // returns npos and the whole string stays.
    messages = messages.substr(0, messages.find_first_of(".@"));
    if (messages.empty() || messages == "C" || messages == "POSIX") {
        return {};
    }
    const std::string priorities = value("LANGUAGE");
    // The list is returned as it stands, colons included; MatchFirstLocale takes it apart.
    return priorities.empty() ? messages : priorities;
}

std::string SystemLanguageFromEnvironment() {
    return SystemLanguageFromEnvironment(
        [](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace Engine
