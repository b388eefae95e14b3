#include "engine/localization/localization.h"

#include <algorithm>
#include <cstdlib>

#include "engine/localization/locale_match.h"

namespace Engine {

void Localization::AddTable(std::string name, StringTable table) {
    Install(std::move(name), std::move(table), {});
}

void Localization::AddTable(std::string name, StringTableSource source) {
    // Read in pieces rather than whole: a fresh buffer of the whole file cost more to fill
    // (its pages are new to the process) than checking and parsing it, and the pieces are
    // parsed while they are still in the cache.
    StringTable table = StringTable::FromCsv(
        source.fileName, *source.open(),
        [this](const std::vector<std::string>& codes) { return CodesToHold(codes); });
    Install(std::move(name), std::move(table), std::move(source));
}

void Localization::Install(std::string name, StringTable table, StringTableSource source) {
    for (std::size_t i = 0; i < table.Codes().size(); ++i) {
        if (GetLocale(table.Codes()[i]) == nullptr) {
            locales.push_back(std::make_unique<Locale>(table.Codes()[i], table.DisplayNames()[i]));
            available.push_back(locales.back().get());
        }
    }
    const auto existing =
        std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return t.name == name; });
    if (existing != tables.end()) {
        existing->table = std::move(table);
        existing->source = std::move(source);
    } else {
        tables.push_back({std::move(name), std::move(table), std::move(source)});
    }
    if (!explicitlySelected) {
        ChooseStartupLocale();
    }
}

std::vector<std::string> Localization::CodesToHold(const std::vector<std::string>& codes) const {
    std::vector<std::string> hold{available.empty() ? codes.front() : available.front()->Code()};
    if (explicitlySelected) {
        hold.push_back(selected->Code());
        return hold;
    }
    // The locale ChooseStartupLocale will pick once this table's locales are offered too.
    std::vector<Locale> added;
    added.reserve(codes.size());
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

const StringTable* Localization::FindTable(std::string_view name) const {
    for (const Table& t : tables) {
        if (t.name == name) {
            return &t.table;
        }
    }
    return nullptr;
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
    Select(bySystem != nullptr ? bySystem : available.empty() ? nullptr : available.front());
}

bool Localization::HoldTexts(const Locale& locale) {
    // Read whole before any table changes, so one failing file leaves every table as it was.
    std::vector<std::pair<Table*, StringTable>> reread;
    try {
        for (Table& t : tables) {
            const std::vector<std::string>& codes = t.table.Codes();
            if (!t.source.open || t.table.HoldsTexts(locale.Code()) ||
                std::find(codes.begin(), codes.end(), locale.Code()) == codes.end()) {
                continue;
            }
            StringTable fresh = StringTable::FromCsv(
                t.source.fileName, *t.source.open(), [&](const std::vector<std::string>&) {
                    return std::vector<std::string>{available.front()->Code(), locale.Code()};
                });
            // The locales offered are fixed once read; a column now meaning another language
            // would show wrong texts under a right name.
            if (fresh.Codes() != codes) {
                throw StringTableError(t.source.fileName +
                                       ": its locale columns changed since it was first read");
            }
            reread.emplace_back(&t, std::move(fresh));
        }
    } catch (const std::exception& e) {
        log.Error("Cannot load the texts of \"" + locale.Code() + "\": " + e.what() +
                  "; keeping \"" + (selected != nullptr ? selected->Code() : "") + "\"");
        return false;
    }
    for (auto& [t, fresh] : reread) {
        t->table = std::move(fresh);
    }
    return true;
}

bool Localization::Select(const Locale* locale) {
    if (locale == nullptr) {
        return false;
    }
    if (locale == selected) {
        return true;
    }
    const bool held = HoldTexts(*locale);
    if (!held && selected != nullptr) {
        return false;
    }
    // Never left without a selection: the first locale's texts are always held.
    selected = held ? locale : available.front();
    changed.Invoke(*selected);
    return held;
}

void Localization::SetSelectedLocale(const Locale* locale) {
    if (std::find(available.begin(), available.end(), locale) == available.end()) {
        log.Warning(std::string("Cannot select ") +
                    (locale == nullptr ? std::string("an empty locale")
                                       : "the unknown locale \"" + locale->Code() + "\"") +
                    "; keeping \"" + (selected != nullptr ? selected->Code() : "") + "\"");
        return;
    }
    explicitlySelected = Select(locale) || explicitlySelected;
}

void Localization::SetSystemLanguage(std::string code) {
    systemLanguage = std::move(code);
    if (!explicitlySelected) {
        ChooseStartupLocale();
    }
}

void Localization::WarnOnce(std::string_view table, std::string_view key, const std::string& line) {
    if (warned.emplace(std::string(table), std::string(key)).second) {
        log.Warning(line);
    }
}

void Localization::SetRuntimeTexts(std::string key,
                                   std::vector<std::pair<std::string, std::string>> texts) {
    runtimeTexts[std::move(key)] = std::move(texts);
}

std::optional<std::string> Localization::FindRuntimeText(std::string_view tableName,
                                                         std::string_view key) const {
    if (runtimeTexts.empty() || tableName != DefaultTable) {
        return std::nullopt;
    }
    const auto found = runtimeTexts.find(std::string(key));
    if (found == runtimeTexts.end()) {
        return std::nullopt;
    }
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
    const StringTable* table = FindTable(tableName);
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
        return std::string(text != nullptr ? text : "");
    };
    std::string messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = value(name);
        if (!messages.empty()) {
            break;
        }
    }
    messages = messages.substr(0, messages.find_first_of(".@"));
    if (messages.empty() || messages == "C" || messages == "POSIX") {
        return {};
    }
    const std::string priorities = value("LANGUAGE");
    return priorities.empty() ? messages : priorities;
}

std::string SystemLanguageFromEnvironment() {
    return SystemLanguageFromEnvironment(
        [](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace Engine
