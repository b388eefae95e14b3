#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/localization/string_table.h"

namespace Engine {

// The packaged form of a string table. Translators edit one CSV of every language; the build
// checks it whole and writes, into a folder of its own, one string table per locale (a CSV of
// that locale alone, "key,ru", every key of the source in its order) and an index of every
// locale in the source's order with its display name and its file:
//
//   code,name,file
//   en,English,en.csv
//   ru,Русский,ru.csv
//
// so that the app reads the index and only the languages it shows, never the texts of the
// other sixteen.
struct LanguageFile {
    std::string code;
    std::string name;  // the display name; the code where the source gives none
    std::string file;  // the file's name inside the folder
};

// Where a table's folder of language files comes from.
struct LanguageFilesSource {
    std::string folder;  // how paths and messages name the folder: "localization/translations"
    // The file at `path` ("folder/name") from its start, read piece by piece; throws when it
    // cannot be opened. The localization may call it on its reading thread, one call at a
    // time, while the main thread runs.
    std::function<std::unique_ptr<std::istream>(const std::string& path)> open;

    [[nodiscard]] std::string PathOf(std::string_view name) const {
        return folder + "/" + std::string(name);
    }
};

inline constexpr std::string_view LanguageIndexFile = "index.csv";

// The index of the folder, in order. Throws StringTableError ("folder/index.csv:line:column:
// what") for an index that cannot be used, and what `open` throws.
[[nodiscard]] std::vector<LanguageFile> ReadLanguageIndex(const LanguageFilesSource& source);

// The texts of one locale of the index. Throws StringTableError naming the file for a file
// that cannot be used, one that holds another locale than the index says among them.
[[nodiscard]] StringTable ReadLanguageFile(const LanguageFilesSource& source,
                                           const LanguageFile& entry);

// The files the build writes for the CSV `text`, the index first, each as (name, contents).
// Checks the whole CSV as StringTable::FromCsv does and throws its StringTableError (naming
// `fileName`, the line and the column); also refuses a locale code that cannot name a file.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> SplitByLanguage(
    std::string_view fileName, std::string_view text);

}  // namespace Engine
