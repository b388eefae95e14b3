#pragma once

#include <cstdint>
#include <functional>
#include <istream>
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
// empty, and every row has as many cells as the header.
//
// A table may hold the texts of only some of its locales (a file of many languages costs
// what the ones in use cost); it always knows every code and display name. Immutable once
// built; any thread.
class StringTable {
public:
    static constexpr std::string_view LocaleNameKey = "locale_name";

    // Given the header's codes, the codes whose texts a reading keeps.
    using LocaleChoice =
        std::function<std::vector<std::string>(const std::vector<std::string>& codes)>;

    // Reads the whole file and checks all of it, keeping the texts of the locales `keep`
    // chooses (all of them without a choice). Throws StringTableError naming `fileName`, the
    // line and the fault.
    [[nodiscard]] static StringTable FromCsv(std::string_view fileName, std::string_view text,
                                             const LocaleChoice& keep = {});
    // The same, keeping the texts in `text`'s own storage rather than a copy: for a file whose
    // texts are nearly all held (one locale's), it saves an allocation and a copy of them.
    [[nodiscard]] static StringTable FromCsvBuffer(std::string_view fileName, std::string text);
    // The same, read from `in` piece by piece (ReadCsv's pieces), so a large file is never
    // held whole. A failing read is a StringTableError too ("file: cannot be read").
    [[nodiscard]] static StringTable FromCsv(std::string_view fileName, std::istream& in,
                                             const LocaleChoice& keep = {});

    // Locale codes in column order.
    [[nodiscard]] const std::vector<std::string>& Codes() const { return codes; }
    [[nodiscard]] const std::vector<std::string>& DisplayNames() const { return names; }
    // Whether the texts of the locale are held (false for a code the table does not have).
    [[nodiscard]] bool HoldsTexts(std::string_view code) const;
    // The text of `key` for the locale code; empty when the key, the code, its texts or the
    // text are missing.
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view key,
                                                       std::string_view code) const;
    [[nodiscard]] bool HasKey(std::string_view key) const { return FindRow(key) != NoRow; }
    [[nodiscard]] std::size_t KeyCount() const { return keyCount; }
    // The key of row `row` (below KeyCount()), rows in the file's order.
    [[nodiscard]] std::string_view KeyAt(std::size_t row) const {
        return KeyOf(static_cast<std::uint32_t>(row));
    }

private:
    class Builder;
    template <class Read>
    [[nodiscard]] static StringTable Build(std::string_view fileName, const LocaleChoice& keep,
                                           const Read& read, std::string buffer = {});

    // A run of `arena`; 32 bits keep the index small (the reader refuses to hold more).
    struct Slice {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    static constexpr std::uint32_t NoRow = UINT32_MAX;

    [[nodiscard]] std::string_view Text(Slice slice) const {
        return std::string_view(arena).substr(slice.offset, slice.size);
    }
    [[nodiscard]] std::string_view KeyOf(std::uint32_t row) const {
        return Text(slices[row * (1 + heldColumns.size())]);
    }
    [[nodiscard]] std::uint32_t FindRow(std::string_view key) const;

    std::vector<std::string> codes;
    std::vector<std::string> names;
    std::vector<std::size_t> heldColumns;  // indexes into `codes` of the locales held
    std::size_t keyCount = 0;
    // Every key and held text back to back: one allocation instead of one per cell.
    std::string arena;
    // Per row: its key, then one text per held column.
    std::vector<Slice> slices;
    // Open addressing on the key's hash, NoRow where empty: a few bytes per key, where a
    // node-based map costs a node and an allocation per key.
    std::vector<std::uint32_t> slots;
};

}  // namespace Engine
