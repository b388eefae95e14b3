#include "engine/localization/csv.h"

#include <cstdint>

#include "engine/core/utf8.h"

namespace Engine {

std::vector<CsvRow> ParseCsv(std::string_view text) {
    std::size_t pos = 0;
    int line = 1;
    std::size_t lineStart = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        pos = 3;
        lineStart = 3;
    }
    {
        std::size_t bad = 0;
        if (!IsValidUtf8(text, &bad)) {
            int badLine = 1;
            std::size_t start = 0;
            for (std::size_t i = 0; i < bad; ++i) {
                if (text[i] == '\n') {
                    ++badLine;
                    start = i + 1;
                }
            }
            throw CsvError(badLine, static_cast<int>(bad - start) + 1, "invalid UTF-8");
        }
    }
    auto column = [&] { return static_cast<int>(pos - lineStart) + 1; };
    auto atLineEnd = [&] {
        return pos < text.size() &&
               (text[pos] == '\n' ||
                (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n'));
    };
    auto skipLineEnd = [&] {
        pos += text[pos] == '\r' ? 2 : 1;
        ++line;
        lineStart = pos;
    };

    std::vector<CsvRow> rows;
    while (pos < text.size()) {
        if (atLineEnd()) {  // an empty line between records
            skipLineEnd();
            continue;
        }
        CsvRow row;
        row.line = line;
        while (true) {
            std::string cell;
            if (pos < text.size() && text[pos] == '"') {
                const int openLine = line;
                const int openColumn = column();
                ++pos;
                while (true) {
                    // Plain text up to the next quote or line feed goes in as one run.
                    std::size_t stop = pos;
                    while (stop < text.size() && text[stop] != '"' && text[stop] != '\n') {
                        ++stop;
                    }
                    cell.append(text.substr(pos, stop - pos));
                    pos = stop;
                    if (pos >= text.size()) {
                        throw CsvError(openLine, openColumn, "unterminated quoted cell");
                    }
                    const char c = text[pos];
                    if (c == '"') {
                        if (pos + 1 < text.size() && text[pos + 1] == '"') {
                            cell += '"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    cell += c;  // a line feed inside the quotes
                    ++pos;
                    ++line;
                    lineStart = pos;
                }
                if (pos < text.size() && text[pos] != ',' && !atLineEnd()) {
                    throw CsvError(line, column(), "text after the closing quote of a cell");
                }
            } else {
                while (pos < text.size() && text[pos] != ',' && !atLineEnd()) {
                    std::size_t stop = pos;
                    while (stop < text.size() && text[stop] != ',' && text[stop] != '"' &&
                           text[stop] != '\r' && text[stop] != '\n') {
                        ++stop;
                    }
                    if (stop != pos) {
                        cell.append(text.substr(pos, stop - pos));
                        pos = stop;
                        continue;
                    }
                    if (text[pos] == '"') {
                        throw CsvError(line, column(),
                                       "a quote inside an unquoted cell (quote the whole cell "
                                       "and double the quote)");
                    }
                    throw CsvError(line, column(), "a carriage return without a line feed");
                }
            }
            row.cells.push_back(std::move(cell));
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            break;
        }
        rows.push_back(std::move(row));
        if (pos < text.size()) {
            skipLineEnd();
        }
    }
    return rows;
}

}  // namespace Engine
