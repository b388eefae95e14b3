/*
 * Turns a string table into a folder of CSV texts and reads it back. SplitByLanguage parses one
 * table of several locales and returns, in memory, an index and one file per locale. In the other
 * direction ReadLanguageIndex parses the index into entries, and ReadLanguageFile loads the file
 * of one entry and checks it against the code the entry gives. The caller passes the source that
 * opens the streams, so nothing here depends on where the folder lies.
 */
#include "engine/localization/language_files.h"

#include <algorithm>
#include <iterator>

#include "engine/localization/csv.h"

namespace Engine {
namespace {

// A column of 0 stands for a fault of the whole row and is left out: "ru.csv:3: what" instead of
// "ru.csv:3:7: what".
StringTableError Fault(const std::string& file, int line, int column, const std::string& what) {
    std::string where = file + ":" + std::to_string(line);
    if (column > 0) {
        where += ":" + std::to_string(column);
    }
    return StringTableError(where + ": " + what);
}

// A code names its file, so it keeps to the letters of a language tag (BCP 47: letters,
// digits and '-'), and '_' as systems write them.
bool CanNameAFile(std::string_view code) {
    // Spelled out as ASCII ranges, so the answer does not depend on the process's C locale. Dots
    // and slashes fail, so the code plus ".csv" stays a plain name inside the folder.
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// Reads in one growing buffer. The size found by seeking is only a hint for the reservation; the
// loop itself runs until a read comes up short.
std::string ReadWhole(const std::string& path, std::istream& in) {
    // Room for its size and a piece more, so that the read that finds the end moves nothing.
    constexpr std::size_t Piece = 64 * 1024;
    std::string text;
    if (in.seekg(0, std::ios::end)) {
        text.reserve(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)) + Piece);
    }
    // A failed seek leaves the stream's fail bit set, and with it the seek below would do nothing.
    in.clear();
    in.seekg(0);
    in.clear();  // a stream that cannot seek is at its start
    // Up to its end, also should it have grown: a stream that fails on the way is no file.
    do {
        const std::size_t old = text.size();
        // Uses the whole reserved capacity at once. A 100 KB file has at least 164 KB reserved, so
        // the first read comes up 64 KB short and ends the loop without a reallocation. Where the
        // size was unknown or the file grew, each round adds at least one piece.
        text.resize(old + std::max(Piece, text.capacity() - old));
        in.read(text.data() + old, static_cast<std::streamsize>(text.size() - old));
        // A short read sets both the eof and the fail bit, yet its bytes count: gcount() trims the
        // buffer to what arrived before the loop condition is tested.
        text.resize(old + static_cast<std::size_t>(in.gcount()));
    } while (in);
    // The fail bit is also set at a normal end, so only the bad bit tells a broken stream from a
    // finished one.
    if (in.bad()) {
        throw StringTableError(path + ": cannot be read");
    }
    return text;
}

}  // namespace

std::vector<LanguageFile> ReadLanguageIndex(const LanguageFilesSource& source) {
    const std::string path = source.PathOf(LanguageIndexFile);
    const std::unique_ptr<std::istream> in = source.open(path);
    // A few lines: read whole.
    const std::string text{std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>()};
    if (in->bad()) {
        throw StringTableError(path + ": cannot be read");
    }
    std::vector<LanguageFile> files;
    bool header = true;
    try {
        ReadCsv(text, [&](const CsvRecord& record) {
            const auto cell = [&](std::size_t i) { return record.cells[i].Text(); };
            if (header) {
                // The count is tested first, which keeps cell(0) to cell(2) in range; the row
                // check further down does the same for the entries.
                if (record.cells.size() != 3 || cell(0) != "code" || cell(1) != "name" ||
                    cell(2) != "file") {
                    throw Fault(path, record.line, 0, "the header is \"code,name,file\"");
                }
                header = false;
                return;
            }
            if (record.cells.size() != 3) {
                throw Fault(
                    path, record.line, 0,
                    "the row has " + std::to_string(record.cells.size()) + " cells, the header 3");
            }
            LanguageFile entry{cell(0), cell(1), cell(2)};
            // An empty name is let through, since it is only shown; the code and the file are
            // needed to find the texts.
            if (entry.code.empty() || entry.file.empty()) {
                throw Fault(path, record.line, 0, "the row has no locale code or no file");
            }
            // Codes are compared exactly, so "pt" and "PT" would count as two locales.
            if (std::any_of(files.begin(), files.end(),
                            [&](const LanguageFile& f) { return f.code == entry.code; })) {
                throw Fault(path, record.line, 0,
                            "locale code \"" + entry.code + "\" appears twice");
            }
            files.push_back(std::move(entry));
        });
    } catch (const CsvError& e) {
        // CsvError knows the position but not the file, so it is rethrown with the path in front.
        throw Fault(path, e.Line(), e.Column(), e.what());
    }
    // Reached for an empty text as well as for a lone header. Localization::CodesToHold relies on
    // this: it takes the first code without a check.
    if (files.empty()) {
        throw StringTableError(path + ": the index names no locale");
    }
    return files;
}

StringTable ReadLanguageFile(const LanguageFilesSource& source, const LanguageFile& entry) {
    const std::string path = source.PathOf(entry.file);
    // Whole, into one buffer of its size that the table then keeps: it holds nearly every
    // byte of the file, so pieces would only add a copy.
    StringTable table = StringTable::FromCsvBuffer(path, ReadWhole(path, *source.open(path)));
    // Compares the whole list, so a file with an extra column is refused even when the expected
    // code is among them.
    if (table.Codes() != std::vector<std::string>{entry.code}) {
        std::string held;
        for (const std::string& code : table.Codes()) {
            held += (held.empty() ? "\"" : ", \"") + code + "\"";
        }
        throw StringTableError(path + ": holds the texts of " + held + ", where the index says \"" +
                               entry.code + "\"");
    }
    return table;
}

std::vector<std::pair<std::string, std::string>> SplitByLanguage(std::string_view fileName,
                                                                 std::string_view text) {
    // Parsing comes first, so a malformed CSV throws before any output is built. The keys and
    // texts used below are views, copied into the output while this table is alive.
    const StringTable whole = StringTable::FromCsv(fileName, text);
    std::vector<std::pair<std::string, std::string>> files;
    std::string index = "code,name,file\n";
    for (std::size_t i = 0; i < whole.Codes().size(); ++i) {
        const std::string& code = whole.Codes()[i];
        if (!CanNameAFile(code)) {
            throw Fault(std::string(fileName), 1, 0,
                        "a locale code names its file, so it holds only letters, digits, '-' "
                        "and '_': column " +
                            std::to_string(i + 2) + " has \"" + code + "\"");
        }
        const std::string file = code + ".csv";
        AppendCsvCell(index, code);
        index += ',';
        AppendCsvCell(index, whole.DisplayNames()[i]);
        index += ',';
        AppendCsvCell(index, file);
        index += '\n';
        // The code needs no quoting here: CanNameAFile has ruled out commas, quotes and line
        // breaks.
        std::string texts = "key," + code + "\n";
        for (std::size_t row = 0; row < whole.KeyCount(); ++row) {
            const std::string_view key = whole.KeyAt(row);
            AppendCsvCell(texts, key);
            texts += ',';
            // A key without a text in this locale still gets a row, with an empty cell, so the
            // files keep the same keys in the same order.
            AppendCsvCell(texts, whole.Find(key, code).value_or(std::string_view()));
            texts += '\n';
        }
        files.emplace_back(file, std::move(texts));
    }
    // The index is complete only after the loop, but callers expect it first.
    files.insert(files.begin(), {std::string(LanguageIndexFile), std::move(index)});
    return files;
}

}  // namespace Engine
