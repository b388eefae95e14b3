#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Malformed CSV: `Line()` and `Column()` (1-based, columns in bytes) point at the fault.
class CsvError : public std::runtime_error {
public:
    CsvError(int line, int column, const std::string& what)
        : std::runtime_error(what), line(line), column(column) {}
    [[nodiscard]] int Line() const { return line; }
    [[nodiscard]] int Column() const { return column; }

private:
    int line;
    int column;
};

struct CsvRow {
    int line = 0;  // where the record starts
    std::vector<std::string> cells;
};

// Parses RFC 4180 CSV: records end with CRLF or LF, cells are separated by commas, a cell in
// double quotes may hold commas, line breaks and doubled quotes (""), and the final line
// break is optional. Strict where the format is: a quote inside an unquoted cell, text after
// a closing quote and an unterminated quote are errors. A UTF-8 byte order mark at the start
// is skipped and empty lines between records are ignored (translators leave them). The text
// must be valid UTF-8. Throws CsvError. Any thread.
[[nodiscard]] std::vector<CsvRow> ParseCsv(std::string_view text);

}  // namespace Engine
