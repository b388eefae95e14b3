#pragma once

// A strict reader of the translations file format (RFC 4180: commas between fields, LF or
// CRLF between records, fields that hold a comma, a quote or a line break wrapped in double
// quotes with inner quotes doubled). The asset tests use it to check the table as a
// translator's spreadsheet would save it; a malformed file throws std::runtime_error with the
// record number.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Larkspur::AssetTests {

inline std::vector<std::vector<std::string>> ReadCsvRecords(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;      // inside a quoted field
    bool afterQuote = false;  // a quoted field has closed; only a separator may follow
    bool fieldStarted = false;
    auto fail = [&](const char* what) {
        throw std::runtime_error("csv record " + std::to_string(records.size() + 1) + ": " + what);
    };
    auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
        afterQuote = false;
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        records.push_back(std::move(record));
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
                afterQuote = true;
            }
            continue;
        }
        if (c == ',') {
            endField();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') {
                ++i;
            }
            endRecord();
        } else if (afterQuote) {
            fail("text after a closing quote");
        } else if (c == '"') {
            if (fieldStarted) {
                fail("a quote inside an unquoted field");
            }
            quoted = true;
            fieldStarted = true;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        fail("a quoted field is never closed");
    }
    if (fieldStarted || afterQuote || !record.empty()) {
        endRecord();  // the last record may lack its line break
    }
    return records;
}

}  // namespace Larkspur::AssetTests
