/*
 * Fills the placeholders of a text in one left-to-right scan that reads only the template, not
 * what it has written.
 */
#include "app/mods/saved_file_text.h"

#include <filesystem>

namespace Larkspur::Mods {

std::string SavedFileText(std::string_view text, std::string_view savedPath) {
    // "/a/Download/x.png" gives "Download" and "x.png"; a bare "x.png" has no parent, so "{0}"
    // becomes empty.
    const std::filesystem::path path(savedPath);
    const std::string folder = path.parent_path().filename().string();
    const std::string file = path.filename().string();
    std::string result;
    result.reserve(text.size() + folder.size() + file.size());
    // One pass, so that a "{1}" inside the folder's name stays as it is.
    for (std::size_t at = 0; at < text.size();) {
        // Near the end substr returns fewer than three characters, so a cut-off "{0" is copied as
        // it stands.
        if (text.substr(at, 3) == "{0}") {
            result += folder;
            at += 3;
        } else if (text.substr(at, 3) == "{1}") {
            result += file;
            at += 3;
        } else {
            result += text[at++];
        }
    }
    return result;
}

}  // namespace Larkspur::Mods
