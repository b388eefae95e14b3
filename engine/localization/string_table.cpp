#include "engine/localization/string_table.h"

#include <iterator>

#include "engine/localization/csv.h"

namespace Engine {
namespace {

[[noreturn]] void Fail(std::string_view file, int line, int column, const std::string& what) {
    std::string text(file);
    text += ":" + std::to_string(line);
    if (column > 0) {
        text += ":" + std::to_string(column);
    }
    throw StringTableError(text + ": " + what);
}

}  // namespace

StringTable StringTable::FromCsv(std::string_view fileName, std::string_view text) {
    std::vector<CsvRow> rows;
    try {
        rows = ParseCsv(text);
    } catch (const CsvError& e) {
        Fail(fileName, e.Line(), e.Column(), e.what());
    }
    if (rows.empty()) {
        Fail(fileName, 1, 0, "the table is empty; its first row is \"key\" and the locale codes");
    }
    StringTable table;
    const CsvRow& header = rows.front();
    if (header.cells.front() != "key") {
        Fail(fileName, header.line, 0, "the first cell of the header is \"key\"");
    }
    if (header.cells.size() < 2) {
        Fail(fileName, header.line, 0, "the header names no locale");
    }
    for (std::size_t i = 1; i < header.cells.size(); ++i) {
        const std::string& code = header.cells[i];
        if (code.empty()) {
            Fail(fileName, header.line, 0,
                 "column " + std::to_string(i + 1) + " has no locale code");
        }
        for (const std::string& earlier : table.codes) {
            if (earlier == code) {
                Fail(fileName, header.line, 0, "locale code \"" + code + "\" appears twice");
            }
        }
        table.codes.push_back(code);
    }
    table.names = table.codes;
    bool namesSeen = false;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        CsvRow& row = rows[r];
        if (row.cells.size() != header.cells.size()) {
            Fail(fileName, row.line, 0,
                 "the row has " + std::to_string(row.cells.size()) + " cells, the header " +
                     std::to_string(header.cells.size()));
        }
        const std::string& key = row.cells.front();
        if (key.empty()) {
            Fail(fileName, row.line, 0, "the row has no key");
        }
        if (key == LocaleNameKey) {
            if (namesSeen) {
                Fail(fileName, row.line, 0, "key \"" + key + "\" appears twice");
            }
            namesSeen = true;
            for (std::size_t i = 1; i < row.cells.size(); ++i) {
                if (!row.cells[i].empty()) {
                    table.names[i - 1] = row.cells[i];
                }
            }
            continue;
        }
        // Moved, not copied: a large table is held once, not twice, while it is read.
        std::vector<std::string> cells(std::make_move_iterator(row.cells.begin() + 1),
                                       std::make_move_iterator(row.cells.end()));
        if (!table.texts.emplace(key, std::move(cells)).second) {
            Fail(fileName, row.line, 0, "key \"" + key + "\" appears twice");
        }
    }
    return table;
}

std::optional<std::string_view> StringTable::Find(std::string_view key,
                                                  std::string_view code) const {
    const auto it = texts.find(key);
    if (it == texts.end()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == code) {
            const std::string& text = it->second[i];
            if (text.empty()) {
                return std::nullopt;
            }
            return std::string_view(text);
        }
    }
    return std::nullopt;
}

bool StringTable::HasKey(std::string_view key) const {
    return texts.contains(key);
}

}  // namespace Engine
