#pragma once

#include <functional>
#include <span>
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

// One cell as it stands in the text: `raw` is its bytes, without the enclosing quotes of a
// quoted cell, whose doubled quotes ("") are still doubled there. Text() undoes the doubling.
struct CsvCell {
    std::string_view raw;
    bool quoted = false;

    [[nodiscard]] std::string Text() const;
    void AppendTo(std::string& out) const;
};

// One record: the line it starts on and its cells, which view the text being read and the
// reader's own storage, so they are valid only while the record is being visited.
struct CsvRecord {
    int line = 0;
    std::span<const CsvCell> cells;
};

// Reads RFC 4180 CSV: records end with CRLF or LF, cells are separated by commas, a cell in
// double quotes may hold commas, line breaks and doubled quotes (""), and the final line
// break is optional. Strict where the format is: a quote inside an unquoted cell, text after
// a closing quote and an unterminated quote are errors. A UTF-8 byte order mark at the start
// is skipped and empty lines between records are ignored (translators leave them). The text
// must be valid UTF-8; all of it is checked before the first record is visited. Visits each
// record in order without copying a cell, so a reader that keeps a few columns of a large
// file pays only for those. Throws CsvError (and whatever `visit` throws). Any thread.
void ReadCsv(std::string_view text, const std::function<void(const CsvRecord&)>& visit);

struct CsvRow {
    int line = 0;  // where the record starts
    std::vector<std::string> cells;
};

// Every record of ReadCsv with its cells' texts.
[[nodiscard]] std::vector<CsvRow> ParseCsv(std::string_view text);

}  // namespace Engine
