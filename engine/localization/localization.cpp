#include "engine/localization/localization.h"

#include <cstdlib>

#include "engine/localization/locale_match.h"

namespace Engine {

void Localization::AddTable(std::string name, StringTable table) {
    for (std::size_t i = 0; i < table.Codes().size(); ++i) {
        if (GetLocale(table.Codes()[i]) == nullptr) {
            locales.push_back(std::make_unique<Locale>(table.Codes()[i], table.DisplayNames()[i]));
            available.push_back(locales.back().get());
        }
    }
    bool replaced = false;
    for (auto& [existing, t] : tables) {
        if (existing == name) {
            t = std::move(table);
            replaced = true;
        }
    }
    if (!replaced) {
        tables.emplace_back(std::move(name), std::move(table));
    }
    if (!explicitlySelected) {
        ChooseStartupLocale();
    }
}

const StringTable* Localization::FindTable(std::string_view name) const {
    for (const auto& [existing, table] : tables) {
        if (existing == name) {
            return &table;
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

void Localization::Select(const Locale* locale) {
    if (locale == selected || locale == nullptr) {
        return;
    }
    selected = locale;
    changed.Invoke(*locale);
}

void Localization::SetSelectedLocale(const Locale* locale) {
    bool owned = false;
    for (const Locale* l : available) {
        owned = owned || l == locale;
    }
    if (!owned) {
        log.Warning(std::string("Cannot select ") +
                    (locale == nullptr ? std::string("an empty locale")
                                       : "the unknown locale \"" + locale->Code() + "\"") +
                    "; keeping \"" + (selected != nullptr ? selected->Code() : "") + "\"");
        return;
    }
    explicitlySelected = true;
    Select(locale);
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

std::string Localization::GetLocalizedString(std::string_view tableName, std::string_view key) {
    const StringTable* table = FindTable(tableName);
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
