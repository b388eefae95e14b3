// Any input ends in a string table or a StringTableError, whichever columns are held and
// whether it is read whole or in pieces; a table holding only the first locale's texts
// answers as the whole table does for that locale; and the table split into language files
// (as the build writes them) reads back with the same texts, switch after switch.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/localization/csv.h"
#include "engine/localization/language_files.h"
#include "engine/localization/localization.h"

namespace {

// Every record as text, or the fault, read whole (`pieceSize` 0) or in pieces.
std::string Records(std::string_view text, std::size_t pieceSize) {
    std::string records;
    const auto visit = [&](const Engine::CsvRecord& record) {
        records += std::to_string(record.line) + ":";
        for (const Engine::CsvCell& cell : record.cells) {
            records += cell.Text() + "|";
        }
        records += "\n";
    };
    try {
        if (pieceSize == 0) {
            Engine::ReadCsv(text, visit);
        } else {
            std::size_t at = 0;
            Engine::ReadCsv(
                [&](char* buffer, std::size_t most) {
                    const std::size_t count = std::min(most, text.size() - at);
                    std::memcpy(buffer, text.data() + at, count);
                    at += count;
                    return count;
                },
                visit, pieceSize);
        }
    } catch (const Engine::CsvError& e) {
        // Read in pieces, the records before a fault may have been visited: only the fault
        // is compared.
        records = std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ": " + e.what();
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (Records(text, 0) != Records(text, size % 7 + 1)) {
        std::abort();  // pieces must read as the whole does
    }
    const auto firstOnly = [](const std::vector<std::string>& codes) {
        return std::vector<std::string>{codes.front()};
    };
    bool rejected = false;
    try {
        const Engine::StringTable whole = Engine::StringTable::FromCsv("Translations.csv", text);
        const Engine::StringTable first =
            Engine::StringTable::FromCsv("Translations.csv", text, firstOnly);
        if (first.Codes() != whole.Codes() || first.DisplayNames() != whole.DisplayNames() ||
            first.KeyCount() != whole.KeyCount() ||
            first.Find("file_saved", whole.Codes().front()) !=
                whole.Find("file_saved", whole.Codes().front())) {
            std::abort();
        }
    } catch (const Engine::StringTableError&) {
        rejected = true;
    }
    // Split as the build splits it, each locale's file answers as the whole table does, also
    // after the switches that read them.
    std::map<std::string, std::string> files;
    try {
        for (auto& [name, contents] : Engine::SplitByLanguage("Translations.csv", text)) {
            files["t/" + name] = std::move(contents);
        }
    } catch (const Engine::StringTableError& e) {
        // The build refuses what the table refuses, and codes that cannot name a file.
        if (!rejected && std::string_view(e.what()).find("a locale code names its file") ==
                             std::string_view::npos) {
            std::abort();
        }
        return 0;
    }
    if (rejected) {
        std::abort();
    }
    const Engine::StringTable whole = Engine::StringTable::FromCsv("Translations.csv", text);
    Engine::Log log;
    log.SetEchoToStderr(false);
    Engine::Localization localization(log);
    localization.SetSystemLanguage("ru_RU");
    localization.AddTable(
        "Translations",
        Engine::LanguageFilesSource{"t", [&](const std::string& path) {
                                        return std::make_unique<std::istringstream>(files.at(path));
                                    }});
    for (const Engine::Locale* locale : localization.AvailableLocales()) {
        localization.SetSelectedLocale(locale);
        if (localization.SelectedLocale() != locale) {
            std::abort();  // every file the split wrote reads back
        }
        for (std::size_t row = 0; row < whole.KeyCount(); ++row) {
            const std::string_view key = whole.KeyAt(row);
            if (localization.FindText("Translations", key, locale->Code()) !=
                whole.Find(key, locale->Code())) {
                std::abort();
            }
        }
        (void)localization.GetLocalizedString("file_saved");
    }
    return 0;
}
