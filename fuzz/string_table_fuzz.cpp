// Any input ends in a string table or a StringTableError, whichever columns are held and
// whether it is read whole or in pieces; a table holding only the first locale's texts
// answers as the whole table does for that locale; and lookups on a table that loaded never
// fail, after a switch that reads the text again included.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/localization/csv.h"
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
    Engine::Log log;
    log.SetEchoToStderr(false);
    Engine::Localization localization(log);
    localization.SetSystemLanguage("ru_RU");
    try {
        localization.AddTable(
            "Translations", Engine::StringTableSource{
                                "Translations.csv", [&] {
                                    return std::make_unique<std::istringstream>(std::string(text));
                                }});
    } catch (const Engine::StringTableError&) {
        if (!rejected) {
            std::abort();  // read from a source, the same text must be accepted
        }
        return 0;
    }
    if (rejected) {
        std::abort();
    }
    for (const Engine::Locale* locale : localization.AvailableLocales()) {
        localization.SetSelectedLocale(locale);
        (void)localization.GetLocalizedString("file_saved");
    }
    return 0;
}
