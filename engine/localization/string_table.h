#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A string table file that cannot be used: the message reads "file:line:column: what".
class StringTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One string table: texts by key and locale code, read from a UTF-8 CSV file that
// translators edit:
//
//   key,en,ru,es
//   locale_name,English,Русский,Español
//   file_saved,"File saved, open the game",Файл сохранён,Archivo guardado
//
// The header row is "key" followed by one locale code per column, in the order the app
// offers them. The optional row "locale_name" gives each locale's display name (the code is
// used where it is absent or empty). Every later row is a key and its texts; an empty cell
// means "not translated" and lets the lookup fall back. Keys and codes are unique and not
// empty, and every row has as many cells as the header. Immutable once built; any thread.
class StringTable {
public:
    static constexpr std::string_view LocaleNameKey = "locale_name";

    // Throws StringTableError naming `fileName`, the line and the fault.
    [[nodiscard]] static StringTable FromCsv(std::string_view fileName, std::string_view text);

    // Locale codes in column order.
    [[nodiscard]] const std::vector<std::string>& Codes() const { return codes; }
    [[nodiscard]] const std::vector<std::string>& DisplayNames() const { return names; }
    // The text of `key` for the locale code; empty when the key, the code or the text is
    // missing.
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view key,
                                                       std::string_view code) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;
    [[nodiscard]] std::size_t KeyCount() const { return texts.size(); }

private:
    std::vector<std::string> codes;
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::string>, std::less<>> texts;
};

}  // namespace Engine
