/*
 * Finds the folder for downloads from the environment and the text of user-dirs.dirs.
 * UserDownloadFolder settles the home and configuration folders, reads the file within a size
 * limit and hands its text to FindUserDir, which passes it line by line to ReadLine. When no line
 * gives a value, or the read throws, the answer is Downloads under home.
 */
#include "platform/desktop/xdg_user_dirs.h"

#include <cstdlib>
#include <string>

#include "engine/files/file_error.h"
#include "platform/files/user_file_reader.h"

namespace Larkspur::Platform::Desktop {
namespace {

// The file holds a dozen short lines; anything this large is not one.
constexpr std::size_t MaxUserDirsBytes = std::size_t{64} << 10;

std::string_view SkipBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Shortens text only on a match, so a chain of calls walks a line from left to right and stops at
// the first mismatch.
bool Consume(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<std::filesystem::path> ReadLine(std::string_view line, std::string_view name,
                                              const std::filesystem::path& home) {
    line = SkipBlanks(line);
    // _DIR must follow the name directly: for DOWNLOAD, a line with XDG_DOWNLOADS_DIR fails at the
    // S.
    if (!Consume(line, "XDG_") || !Consume(line, name) || !Consume(line, "_DIR")) {
        return std::nullopt;
    }
    line = SkipBlanks(line);
    if (!Consume(line, "=")) {
        return std::nullopt;
    }
    line = SkipBlanks(line);
    if (!Consume(line, "\"")) {
        return std::nullopt;
    }
    const bool relative = Consume(line, "$HOME/");
    if (!relative && !line.starts_with('/')) {
        return std::nullopt;
    }
    std::string value;
    // The backslash is dropped and the next character taken as it is, so a\"b gives a"b. A
    // backslash that ends the line is kept, and without a closing quote the value runs to the end
    // of the line.
    for (std::size_t i = 0; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
        }
        value += line[i];
    }
    return relative ? home / value : std::filesystem::path(value);
}

std::filesystem::path AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

}  // namespace

std::optional<std::filesystem::path> FindUserDir(std::string_view fileText, std::string_view name,
                                                 const std::filesystem::path& home) {
    std::optional<std::filesystem::path> found;
    while (!fileText.empty()) {
        const std::size_t end = fileText.find('\n');
        if (auto value = ReadLine(fileText.substr(0, end), name, home)) {
            found = std::move(value);
        }
        // The newline goes too; otherwise an empty line would be found again forever.
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
    }
    return found;
}

std::filesystem::path UserDownloadFolder(std::string& problem) {
    problem.clear();
    const std::filesystem::path home = AbsoluteVariable("HOME");
    if (home.empty()) {
        return {};
    }
    std::filesystem::path config = AbsoluteVariable("XDG_CONFIG_HOME");
    if (config.empty()) {
        config = home / ".config";
    }
    std::optional<std::string> text;
    try {
        text = ReadUserFile(FileIo::System(), config / "user-dirs.dirs", MaxUserDirsBytes);
    } catch (const Engine::FileError& failure) {
        // text stays empty after a throw, so the lookup below yields the folder this message
        // names.
        problem = std::string(failure.what()) + "; saving to " + (home / "Downloads").string();
    }
    return FindUserDir(text.value_or(""), "DOWNLOAD", home).value_or(home / "Downloads");
}

}  // namespace Larkspur::Platform::Desktop
