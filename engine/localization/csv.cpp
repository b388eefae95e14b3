#include "engine/localization/csv.h"

#include <array>
#include <cstring>

#include "engine/core/utf8.h"

namespace Engine {
namespace {

void CheckUtf8(std::string_view text) {
    std::size_t bad = 0;
    if (IsValidUtf8(text, &bad)) {
        return;
    }
    int line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bad; ++i) {
        if (text[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    throw CsvError(line, static_cast<int>(bad - start) + 1, "invalid UTF-8");
}

// The bytes an unquoted cell's plain text stops at.
constexpr std::array<bool, 256> EndsPlainRun = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {',', '"', '\r', '\n'}) {
        ends[c] = true;
    }
    return ends;
}();

// Where reading stands, for the positions of faults.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text(text) {
        if (text.starts_with("\xEF\xBB\xBF")) {
            pos = lineStart = 3;
        }
    }

    [[nodiscard]] bool AtEnd() const { return pos >= text.size(); }
    [[nodiscard]] int Line() const { return line; }
    [[nodiscard]] int Column() const { return static_cast<int>(pos - lineStart) + 1; }
    [[nodiscard]] bool AtLineEnd() const {
        return pos < text.size() &&
               (text[pos] == '\n' ||
                (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n'));
    }
    void SkipLineEnd() {
        pos += text[pos] == '\r' ? 2 : 1;
        NewLine();
    }
    // Skips the comma after a cell; false at the end of the record.
    bool SkipComma() {
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            return true;
        }
        return false;
    }

    CsvCell ReadCell() { return pos < text.size() && text[pos] == '"' ? Quoted() : Unquoted(); }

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
                throw CsvError(openLine, openColumn, "unterminated quoted cell");
            }
            while (const void* feed = std::memchr(text.data() + pos, '\n', quote - pos)) {
                pos = static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) + 1;
                NewLine();
            }
            pos = quote + 1;
            if (pos < text.size() && text[pos] == '"') {
                ++pos;
                continue;
            }
            break;
        }
        const CsvCell cell{text.substr(start, pos - 1 - start), true};
        if (pos < text.size() && text[pos] != ',' && !AtLineEnd()) {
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
        if (pos < text.size() && text[pos] != ',' && !AtLineEnd()) {
            throw CsvError(line, Column(),
                           text[pos] == '"' ? "a quote inside an unquoted cell (quote the whole "
                                              "cell and double the quote)"
                                            : "a carriage return without a line feed");
        }
        return cell;
    }

    std::string_view text;
    std::size_t pos = 0;
    int line = 1;
    std::size_t lineStart = 0;
};

}  // namespace

void CsvCell::AppendTo(std::string& out) const {
    if (!quoted) {
        out.append(raw);
        return;
    }
    for (std::size_t pos = 0; pos < raw.size();) {
        const std::size_t quote = std::min(raw.find('"', pos), raw.size());
        out.append(raw.substr(pos, quote - pos));
        if (quote < raw.size()) {
            out += '"';  // the first of a doubled pair; the reader checked the second
        }
        pos = quote + 2;
    }
}

std::string CsvCell::Text() const {
    std::string text;
    AppendTo(text);
    return text;
}

void ReadCsv(std::string_view text, const std::function<void(const CsvRecord&)>& visit) {
    CheckUtf8(text);
    Cursor cursor(text);
    std::vector<CsvCell> cells;  // reused: one allocation for the widest record
    while (!cursor.AtEnd()) {
        if (cursor.AtLineEnd()) {  // an empty line between records
            cursor.SkipLineEnd();
            continue;
        }
        const int line = cursor.Line();
        cells.clear();
        do {
            cells.push_back(cursor.ReadCell());
        } while (cursor.SkipComma());
        visit(CsvRecord{line, cells});
        if (!cursor.AtEnd()) {
            cursor.SkipLineEnd();
        }
    }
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
