/*
 * Builds a StringTable from CSV and answers lookups in it. The static readers differ only in where
 * the bytes come from: each goes through Build, which passes CSV records one by one to a Builder
 * and then calls Finish for the table. The first record fixes the columns and which of them are
 * held; later ones append their cells to one arena, described by slices. Finish hashes the keys
 * into slots, so a lookup goes from slot to row to slice to arena text.
 */
#include "engine/localization/string_table.h"

#include <algorithm>
#include <bit>

#include "engine/localization/csv.h"

namespace Engine {
namespace {

// Column 0 means the whole line is at fault and is left out: "ui.csv:3" rather than "ui.csv:3:7".
std::string Where(std::string_view file, int line, int column) {
    std::string text(file);
    text += ":" + std::to_string(line);
    if (column > 0) {
        text += ":" + std::to_string(column);
    }
    return text;
}

// The mask must be a power of two less one. Index and FindRow both start probing here, so a key is
// sought where it was placed.
std::size_t SlotOf(std::string_view key, std::size_t mask) {
    const std::size_t hash = std::hash<std::string_view>{}(key);
    return hash & mask;
}

}  // namespace

// Takes the records one by one and keeps the cells of the held columns. A fault of the table
// (not of the CSV) is kept until the whole file has been read: a CSV fault anywhere is
// reported first, as when the file was parsed whole before its rows were looked at.
class StringTable::Builder {
public:
    // With a `buffer` (the text being read), the texts kept are written back into it, each no
    // further right than it stood, and it becomes the arena.
    Builder(std::string_view fileName, const LocaleChoice& keep, std::string buffer)
        : fileName(fileName), keep(keep), inPlace(!buffer.empty()) {
        // The initializers have already tested the buffer for emptiness, which must happen before
        // this move. The arena now starts out full of raw CSV, hence the separate count in
        // `written`.
        table.arena = std::move(buffer);
    }
    // An in-place read must take its text from here, after the move: a short string keeps its
    // characters inside the object, so a view of the caller's string would not follow them.
    [[nodiscard]] std::string_view Buffer() const { return table.arena; }

    void Visit(const CsvRecord& record) {
        // Later records are skipped but still parsed, so a CSV error further down can still be
        // thrown.
        if (fault) {
            return;
        }
        if (width == 0) {
            Header(record);
        } else {
            Row(record);
        }
    }

    StringTable Finish() {
        if (width == 0 && !fault) {
            Fail(1, "the table is empty; its first row is \"key\" and the locale codes");
        }
        // Runs even after a fault: a key repeated among the rows kept so far stands earlier in the
        // file and replaces that fault.
        Index();
        if (fault) {
            throw StringTableError(*fault);
        }
        if (inPlace) {
            table.arena.resize(written);  // its capacity stays: a copy would cost more
        } else {
            table.arena.shrink_to_fit();
        }
        table.slices.shrink_to_fit();
        return std::move(table);
    }

private:
    void Fail(int line, const std::string& what) { fault = Where(fileName, line, 0) + ": " + what; }

    void Header(const CsvRecord& header) {
        if (header.cells.front().Text() != "key") {
            return Fail(header.line, "the first cell of the header is \"key\"");
        }
        if (header.cells.size() < 2) {
            return Fail(header.line, "the header names no locale");
        }
        // Cell 0 is "key", so cell i belongs to code i - 1, while messages count columns from 1:
        // an empty cell at i = 1 is "column 2".
        for (std::size_t i = 1; i < header.cells.size(); ++i) {
            std::string code = header.cells[i].Text();
            if (code.empty()) {
                return Fail(header.line, "column " + std::to_string(i + 1) + " has no locale code");
            }
            if (std::find(table.codes.begin(), table.codes.end(), code) != table.codes.end()) {
                return Fail(header.line, "locale code \"" + code + "\" appears twice");
            }
            table.codes.push_back(std::move(code));
        }
        // The codes stand in as display names until a locale_name row replaces them.
        table.names = table.codes;
        const std::vector<std::string> wanted = keep ? keep(table.codes) : table.codes;
        // Walking the codes, not the wanted list, keeps heldColumns ascending and ignores unknown
        // or repeated choices: codes en, ru, es with es, en wanted give 0 and 2.
        for (std::size_t i = 0; i < table.codes.size(); ++i) {
            if (std::find(wanted.begin(), wanted.end(), table.codes[i]) != wanted.end()) {
                table.heldColumns.push_back(i);
            }
        }
        width = header.cells.size();
    }

    void Row(const CsvRecord& row) {
        if (row.cells.size() != width) {
            return Fail(row.line, "the row has " + std::to_string(row.cells.size()) +
                                      " cells, the header " + std::to_string(width));
        }
        const CsvCell& key = row.cells.front();
        if (key.raw.empty()) {
            return Fail(row.line, "the row has no key");
        }
        if (key.quoted ? key.Text() == LocaleNameKey : key.raw == LocaleNameKey) {
            if (namesSeen) {
                return Fail(row.line, "key \"" + std::string(LocaleNameKey) + "\" appears twice");
            }
            namesSeen = true;
            // Names are taken for every column, held or not. The row itself is not kept, so it is
            // neither counted nor found as a key.
            for (std::size_t i = 1; i < width; ++i) {
                if (!row.cells[i].raw.empty()) {
                    table.names[i - 1] = row.cells[i].Text();
                }
            }
            return;
        }
        // The key goes first, then the held columns in order; KeyOf and Find rely on this layout.
        // With columns 0 and 2 held, cells 0, 1 and 3 are kept, three slices a row.
        Keep(key);
        for (const std::size_t column : table.heldColumns) {
            Keep(row.cells[column + 1]);
        }
        lines.push_back(row.line);
    }

    void Keep(const CsvCell& cell) {
        const std::size_t offset = inPlace ? written : table.arena.size();
        // Checked before anything is written, with the raw size, so that offset and size fit a
        // slice's 32 bits. It throws at once instead of waiting for the end of the file.
        if (offset + cell.raw.size() >= UINT32_MAX) {
            throw StringTableError(std::string(fileName) + ": the texts held pass 4 GiB");
        }
        std::size_t size = 0;
        if (inPlace) {
            // Overwrites only text already passed: cells are kept from left to right, so the write
            // position does not overtake the cell being read.
            size = cell.CopyTo(table.arena.data() + written);
            written += size;
        } else {
            cell.AppendTo(table.arena);
            size = table.arena.size() - offset;
        }
        table.slices.push_back(
            {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size)});
    }

    // Indexes the rows in file order, so the first key seen again is the one reported, on
    // the line of its second row. Every row kept lies before any other fault.
    void Index() {
        const std::size_t rows = lines.size();
        // More than a third of the slots stay free, so probing always ends at an empty one. Ten
        // rows give 10 + 5 + 1 = 16 slots; no rows give one.
        table.slots.assign(std::bit_ceil(rows + rows / 2 + 1), NoRow);
        const std::size_t mask = table.slots.size() - 1;
        for (std::uint32_t row = 0; row < rows; ++row) {
            const std::string_view key = table.KeyOf(row);
            std::size_t slot = SlotOf(key, mask);
            for (; table.slots[slot] != NoRow; slot = (slot + 1) & mask) {
                if (table.KeyOf(table.slots[slot]) == key) {
                    fault = Where(fileName, lines[row], 0) + ": key \"" + std::string(key) +
                            "\" appears twice";
                    return;
                }
            }
            table.slots[slot] = row;
        }
        table.keyCount = rows;
    }

    std::string_view fileName;
    // Only a reference: the builder lives inside Build, so even a defaulted choice outlasts it.
    const LocaleChoice& keep;
    StringTable table;
    std::size_t width = 0;  // the header's cells; 0 until it is read
    bool namesSeen = false;
    std::vector<int> lines;  // where each kept row starts
    std::optional<std::string> fault;
    bool inPlace;
    std::size_t written = 0;  // the arena's bytes in use, when it is the text's buffer
};

template <class Read>
StringTable StringTable::Build(std::string_view fileName, const LocaleChoice& keep,
                               const Read& read, std::string buffer) {
    Builder builder(fileName, keep, std::move(buffer));
    try {
        read(builder, [&](const CsvRecord& record) { builder.Visit(record); });
    } catch (const CsvError& e) {
        throw StringTableError(Where(fileName, e.Line(), e.Column()) + ": " + e.what());
    }
    return builder.Finish();
}

StringTable StringTable::FromCsv(std::string_view fileName, std::string_view text,
                                 const LocaleChoice& keep) {
    return Build(fileName, keep, [&](const Builder&, const auto& visit) { ReadCsv(text, visit); });
}

StringTable StringTable::FromCsvBuffer(std::string_view fileName, std::string text) {
    if (text.empty()) {
        return FromCsv(fileName, std::string_view());
    }
    return Build(
        fileName, {},
        [](const Builder& builder, const auto& visit) { ReadCsv(builder.Buffer(), visit); },
        std::move(text));
}

StringTable StringTable::FromCsv(std::string_view fileName, std::istream& in,
                                 const LocaleChoice& keep) {
    const auto readPiece = [&](char* buffer, std::size_t size) {
        in.read(buffer, static_cast<std::streamsize>(size));
        // A short last piece sets the fail and end flags but not bad, so it is not an error;
        // gcount tells how much arrived.
        if (in.bad()) {
            throw StringTableError(std::string(fileName) + ": cannot be read");
        }
        return static_cast<std::size_t>(in.gcount());
    };
    return Build(fileName, keep,
                 [&](const Builder&, const auto& visit) { ReadCsv(readPiece, visit); });
}

bool StringTable::HoldsTexts(std::string_view code) const {
    return std::any_of(heldColumns.begin(), heldColumns.end(),
                       [&](std::size_t column) { return codes[column] == code; });
}

std::uint32_t StringTable::FindRow(std::string_view key) const {
    // A default-constructed table has no slots, and the mask would wrap around.
    if (slots.empty()) {
        return NoRow;
    }
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = SlotOf(key, mask); slots[slot] != NoRow; slot = (slot + 1) & mask) {
        if (KeyOf(slots[slot]) == key) {
            return slots[slot];
        }
    }
    return NoRow;
}

std::optional<std::string_view> StringTable::Find(std::string_view key,
                                                  std::string_view code) const {
    const std::uint32_t row = FindRow(key);
    if (row == NoRow) {
        return std::nullopt;
    }
    for (std::size_t held = 0; held < heldColumns.size(); ++held) {
        if (codes[heldColumns[held]] == code) {
            // `held` counts held columns, not codes. With two held, row 4 starts at slice 12, and
            // its second text is 12 + 1 + 1 = 14. The view returned points into the arena, so it
            // must not outlive the table.
            const std::string_view text = Text(slices[row * (1 + heldColumns.size()) + 1 + held]);
            return text.empty() ? std::nullopt : std::optional<std::string_view>(text);
        }
    }
    return std::nullopt;
}

}  // namespace Engine
