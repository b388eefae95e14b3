#include "engine/localization/csv.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/utf8.h"

namespace Engine {
namespace {

// The record being read goes on past the text at hand, and more of it may follow.
struct NeedMore {};

// The fault at `bad`, in a text whose byte 0 lies on `line`, `column` bytes after its start.
CsvError EncodingFault(std::string_view text, std::size_t bad, int line, std::size_t column) {
    for (std::size_t i = 0; i < bad; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return CsvError(line, static_cast<int>(column) + 1, "invalid UTF-8");
}

// The bytes an unquoted cell's plain text stops at.
constexpr std::array<bool, 256> EndsPlainRun = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {',', '"', '\r', '\n'}) {
        ends[c] = true;
    }
    return ends;
}();

// Where reading stands, for the positions of faults. The text may be a piece of a longer
// one (`more`): wherever a decision needs a byte past its end, NeedMore is thrown.
class Cursor {
public:
    Cursor(std::string_view text, bool more) : text(text), more(more) {
        if (text.starts_with("\xEF\xBB\xBF")) {
            pos = lineStart = 3;
        }
    }

    // Goes on in a new text that starts with the record that starts on `recordLine`.
    void Resume(std::string_view newText, bool goesOn, int recordLine) {
        text = newText;
        more = goesOn;
        pos = lineStart = 0;
        line = recordLine;
    }

    [[nodiscard]] std::size_t Pos() const { return pos; }
    [[nodiscard]] int Line() const { return line; }
    [[nodiscard]] int Column() const { return static_cast<int>(pos - lineStart) + 1; }
    // Whether `at` is past the end of the whole text.
    [[nodiscard]] bool Ended(std::size_t at) const {
        if (at < text.size()) {
            return false;
        }
        if (more) {
            throw NeedMore{};
        }
        return true;
    }
    [[nodiscard]] bool AtLineEnd() const {
        return !Ended(pos) && (text[pos] == '\n' ||
                               (text[pos] == '\r' && !Ended(pos + 1) && text[pos + 1] == '\n'));
    }
    void SkipLineEnd() {
        pos += text[pos] == '\r' ? 2 : 1;
        NewLine();
    }
    // Skips the comma after a cell; false at the end of the record.
    bool SkipComma() {
        if (!Ended(pos) && text[pos] == ',') {
            ++pos;
            return true;
        }
        return false;
    }

    CsvCell ReadCell() { return !Ended(pos) && text[pos] == '"' ? Quoted() : Unquoted(); }

private:
    void NewLine() {
        ++line;
        lineStart = pos;
    }

    CsvCell Quoted() {
        const int openLine = line;
        const int openColumn = Column();
        const std::size_t start = ++pos;
        while (true) {
            // memchr-fast runs: a translation is mostly plain text between its quotes.
            const std::size_t quote = text.find('"', pos);
            if (quote == std::string_view::npos) {
                if (more) {
                    throw NeedMore{};
                }
                throw CsvError(openLine, openColumn, "unterminated quoted cell");
            }
            while (const void* feed = std::memchr(text.data() + pos, '\n', quote - pos)) {
                pos = static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) + 1;
                NewLine();
            }
            pos = quote + 1;
            if (!Ended(pos) && text[pos] == '"') {
                ++pos;
                continue;
            }
            break;
        }
        const CsvCell cell{text.substr(start, pos - 1 - start), true};
        if (!Ended(pos) && text[pos] != ',' && !AtLineEnd()) {
            throw CsvError(line, Column(), "text after the closing quote of a cell");
        }
        return cell;
    }

    CsvCell Unquoted() {
        const std::size_t start = pos;
        // One look-up per byte of the cell: most of the file is read here.
        while (pos < text.size() && !EndsPlainRun[static_cast<unsigned char>(text[pos])]) {
            ++pos;
        }
        const CsvCell cell{text.substr(start, pos - start), false};
        if (!Ended(pos) && text[pos] != ',' && !AtLineEnd()) {
            throw CsvError(line, Column(),
                           text[pos] == '"' ? "a quote inside an unquoted cell (quote the whole "
                                              "cell and double the quote)"
                                            : "a carriage return without a line feed");
        }
        return cell;
    }

    std::string_view text;
    bool more;
    std::size_t pos = 0;
    int line = 1;
    std::size_t lineStart = 0;
};

// Visits the records of the cursor's text; `recordStart` and `recordLine` say where the one
// being read starts when NeedMore leaves it unfinished.
void ReadRecords(Cursor& cursor, std::vector<CsvCell>& cells,
                 const std::function<void(const CsvRecord&)>& visit, std::size_t& recordStart,
                 int& recordLine) {
    while (true) {
        recordStart = cursor.Pos();
        recordLine = cursor.Line();
        if (cursor.Ended(cursor.Pos())) {
            return;
        }
        if (cursor.AtLineEnd()) {  // an empty line between records
            cursor.SkipLineEnd();
            continue;
        }
        cells.clear();
        do {
            cells.push_back(cursor.ReadCell());
        } while (cursor.SkipComma());
        // Whole now: its last cell ended at a line end or at the end of the text.
        visit(CsvRecord{recordLine, cells});
        if (!cursor.Ended(cursor.Pos())) {
            cursor.SkipLineEnd();
        }
    }
}

}  // namespace

std::size_t CsvCell::CopyTo(char* out) const {
    if (!quoted) {
        std::memmove(out, raw.data(), raw.size());
        return raw.size();
    }
    // Left to right, each run moved no further right than it was: safe within one buffer.
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < raw.size();) {
        const std::size_t quote = std::min(raw.find('"', pos), raw.size());
        std::memmove(out + written, raw.data() + pos, quote - pos);
        written += quote - pos;
        if (quote < raw.size()) {
            out[written++] = '"';  // the first of a doubled pair; the reader checked the second
        }
        pos = quote + 2;
    }
    return written;
}

void CsvCell::AppendTo(std::string& out) const {
    const std::size_t old = out.size();
    out.resize(old + raw.size());
    out.resize(old + CopyTo(out.data() + old));
}

std::string CsvCell::Text() const {
    std::string text;
    AppendTo(text);
    return text;
}

void ReadCsv(std::string_view text, const std::function<void(const CsvRecord&)>& visit) {
    if (std::size_t bad = 0; !IsValidUtf8(text, &bad)) {
        throw EncodingFault(text, bad, 1, 0);
    }
    Cursor cursor(text, false);
    std::vector<CsvCell> cells;  // reused: one allocation for the widest record
    std::size_t recordStart = 0;
    int recordLine = 1;
    ReadRecords(cursor, cells, visit, recordStart, recordLine);
}

void ReadCsv(const CsvPieceSource& read, const std::function<void(const CsvRecord&)>& visit,
             std::size_t pieceSize) {
    // The record being read and the piece after it. Byte 0 starts a sequence (a record,
    // or the sequence the next piece may finish), on `windowLine`, `windowColumn` bytes
    // after the line's start.
    std::string window;
    int windowLine = 1;
    std::size_t windowColumn = 0;
    bool more = true;
    Utf8Checker encoding;
    // Each piece is checked as it comes: a fault of the encoding is reported before any
    // other, wherever in the file either is.
    const auto append = [&] {
        const std::size_t old = window.size();
        window.resize(old + pieceSize);
        const std::size_t got = read(window.data() + old, pieceSize);
        window.resize(old + got);
        more = got > 0;
        if (!encoding.Check(std::string_view(window).substr(old)) || !encoding.Valid(!more)) {
            std::size_t bad = 0;
            (void)IsValidUtf8(window, &bad);
            throw EncodingFault(window, bad, windowLine, windowColumn);
        }
    };
    do {
        append();
    } while (more && window.size() < 3);  // enough to see a byte order mark
    Cursor cursor(window, more);
    std::vector<CsvCell> cells;  // reused: one allocation for the widest record
    std::size_t recordStart = 0;
    int recordLine = 1;
    while (true) {
        try {
            ReadRecords(cursor, cells, visit, recordStart, recordLine);
            return;
        } catch (const NeedMore&) {
        } catch (const CsvError&) {
            // The rest of the file may hold a fault of the encoding, which comes first.
            while (more) {
                std::size_t keep = 0;  // an unfinished sequence at the end
                if (!encoding.Valid(true)) {
                    keep = 1;
                    while ((window[window.size() - keep] & 0xC0) == 0x80) {
                        ++keep;
                    }
                }
                const std::string_view gone(window.data(), window.size() - keep);
                const std::size_t lastFeed = gone.rfind('\n');
                windowLine += static_cast<int>(std::count(gone.begin(), gone.end(), '\n'));
                windowColumn = lastFeed == std::string_view::npos ? windowColumn + gone.size()
                                                                  : gone.size() - lastFeed - 1;
                window.erase(0, gone.size());
                append();
            }
            throw;
        }
        // Keep only the unfinished record, which starts a line (the first perhaps after a
        // byte order mark).
        windowColumn = recordLine == windowLine ? windowColumn + recordStart : 0;
        windowLine = recordLine;
        window.erase(0, recordStart);
        append();
        cursor.Resume(window, more, recordLine);
    }
}

void AppendCsvCell(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

std::vector<CsvRow> ParseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    ReadCsv(text, [&](const CsvRecord& record) {
        CsvRow& row = rows.emplace_back();
        row.line = record.line;
        for (const CsvCell& cell : record.cells) {
            row.cells.push_back(cell.Text());
        }
    });
    return rows;
}

}  // namespace Engine
