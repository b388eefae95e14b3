#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A scene that cannot be loaded. The message reads "file:line:column: $.json.path: what is
// wrong", so the author finds the place at once; the parts are also kept apart for tests and
// tools. Line and column are 0 when the fault has no place in the text (an unreadable file).
class SceneLoadError : public std::runtime_error {
public:
    SceneLoadError(std::string file, int line, int column, std::string jsonPath,
                   std::string problem)
        : std::runtime_error(Format(file, line, column, jsonPath, problem)),
          file(std::move(file)),
          line(line),
          column(column),
          problem(std::move(problem)) {}

    [[nodiscard]] const std::string& File() const { return file; }
    [[nodiscard]] int Line() const { return line; }
    [[nodiscard]] int Column() const { return column; }
    [[nodiscard]] const std::string& Problem() const { return problem; }

private:
    static std::string Format(const std::string& file, int line, int column,
                              const std::string& jsonPath, const std::string& problem) {
        std::string text = file;
        if (line > 0) {
            text += ":" + std::to_string(line) + ":" + std::to_string(column);
        }
        text += ": ";
        if (!jsonPath.empty()) {
            text += jsonPath + ": ";
        }
        return text + problem;
    }

    std::string file;
    int line;
    int column;
    std::string problem;
};

}  // namespace Engine
