// Writes the packaged form of the translators' CSV (engine/localization/language_files.h):
//
//   larkspur_split_translations SOURCE.csv FOLDER
//
// checks the whole CSV, then replaces FOLDER with the index and one file per locale. A fault
// of the CSV fails the build with its place ("SOURCE.csv:12:5: unterminated quoted cell"), as
// a compiler names a line, and leaves FOLDER as it was.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/localization/language_files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: larkspur_split_translations SOURCE.csv FOLDER\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path folder = argv[2];
    std::ifstream in(source, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        std::cerr << source.string() << ": cannot be read\n";
        return 1;
    }
    try {
        const auto files = Engine::SplitByLanguage(source.string(), text);
        // Written beside the folder and put in its place whole, so a failed write never
        // leaves a mix of old and new languages for the next build to package.
        std::filesystem::path fresh = folder;
        fresh += ".new";
        std::filesystem::remove_all(fresh);
        std::filesystem::create_directories(fresh);
        for (const auto& [name, contents] : files) {
            std::ofstream out(fresh / name, std::ios::binary);
            out << contents;
            if (!out.flush()) {
                std::cerr << (fresh / name).string() << ": cannot be written\n";
                return 1;
            }
        }
        std::filesystem::remove_all(folder);
        std::filesystem::rename(fresh, folder);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
