// Any input ends in a string table or a StringTableError, whichever columns are held; a table
// holding only the first locale's texts answers as the whole table does for that locale; and
// lookups on a table that loaded never fail, after a switch that reads the text again
// included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/localization/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
            "Translations",
            Engine::StringTableSource{"Translations.csv", [&] { return std::string(text); }});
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
