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
    // Writes the text at `out` and says how long it is (at most raw.size()). `out` may lie
    // inside the text being read, at or before `raw`: a table keeps its texts in the file's
    // own buffer that way.
    std::size_t CopyTo(char* out) const;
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
// must be valid UTF-8, and a fault of its encoding anywhere is the one reported, before any
// fault of the format. Visits each record in order without copying a cell, so a reader that
// keeps a few columns of a large file pays only for those. Throws CsvError (and whatever
// `visit` throws). Any thread.
void ReadCsv(std::string_view text, const std::function<void(const CsvRecord&)>& visit);

// Fills `buffer` with up to `size` further bytes of a text and says how many; 0 at its end.
using CsvPieceSource = std::function<std::size_t(char* buffer, std::size_t size)>;

// ReadCsv on a text read piece by piece, `pieceSize` bytes at a time, with the same records
// and the same faults at the same positions: a large file is never held whole, and each
// piece is checked and parsed while it is still in the processor's cache. Only the record
// being read is kept across pieces. The records before a fault may have been visited when it
// is thrown.
void ReadCsv(const CsvPieceSource& read, const std::function<void(const CsvRecord&)>& visit,
             std::size_t pieceSize = 256 * 1024);

// Appends `text` as one cell that ReadCsv reads back as it is: in quotes, with its quotes
// doubled, when it holds a comma, a quote or a line break.
void AppendCsvCell(std::string& out, std::string_view text);

struct CsvRow {
    int line = 0;  // where the record starts
    std::vector<std::string> cells;
};

// Every record of ReadCsv with its cells' texts.
[[nodiscard]] std::vector<CsvRow> ParseCsv(std::string_view text);

}  // namespace Engine
