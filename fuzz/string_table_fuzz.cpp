// Any input ends in a string table or a StringTableError; lookups on a table that loaded
// never fail.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/localization/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Engine::StringTable table = Engine::StringTable::FromCsv("Translations.csv", text);
        Engine::Log log;
        log.SetEchoToStderr(false);
        Engine::Localization localization(log);
        localization.SetSystemLanguage("ru_RU");
        localization.AddTable("Translations", std::move(table));
        for (const Engine::Locale* locale : localization.AvailableLocales()) {
            localization.SetSelectedLocale(locale);
            (void)localization.GetLocalizedString("file_saved");
        }
    } catch (const Engine::StringTableError&) {
    }
    return 0;
}
