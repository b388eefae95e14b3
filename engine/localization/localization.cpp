#include "engine/localization/localization.h"

#include <cstdlib>

namespace Engine {
namespace {

std::string Normalized(std::string_view code) {
    std::string out;
    for (char c : code) {
        if (c == '.' || c == '@') {
            break;  // "ru_RU.UTF-8", "sr_RS@latin"
        }
        if (c == '_') {
            c = '-';
        }
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        out += c;
    }
    return out;
}

std::string LanguagePart(const std::string& normalized) {
    return normalized.substr(0, normalized.find('-'));
}

}  // namespace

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

void Localization::ChooseStartupLocale() {
    const Locale* choice = available.empty() ? nullptr : available.front();
    const std::string system = Normalized(systemLanguage);
    if (!system.empty()) {
        const Locale* byLanguage = nullptr;
        for (const Locale* locale : available) {
            const std::string code = Normalized(locale->Code());
            if (code == system) {
                byLanguage = locale;
                break;
            }
            if (byLanguage == nullptr && LanguagePart(code) == LanguagePart(system)) {
                byLanguage = locale;
            }
        }
        if (byLanguage != nullptr) {
            choice = byLanguage;
        }
    }
    Select(choice);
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

std::string SystemLanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string code(value);
        code = code.substr(0, code.find_first_of(".@"));
        if (code == "C" || code == "POSIX") {
            return {};
        }
        return code;
    }
    return {};
}

}  // namespace Engine
