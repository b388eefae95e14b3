#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/console_command.h"

namespace Larkspur::Platform::Console {

// Whether a line carries no command: empty, spaces only, or a comment ('#' first).
[[nodiscard]] bool IsBlankOrComment(std::string_view line);

// The line without its line ending and trailing spaces or tabs.
[[nodiscard]] std::string TrimLine(std::string_view line);

// Parses one command line (not blank, not a comment). Words are separated by spaces or tabs;
// TEXT is the rest of the line after its command's words. On failure returns nullopt and
// says in `error` what was found instead of a command ("unknown command 'clik'", "'abc' is
// not a number of frames").
[[nodiscard]] std::optional<Command> ParseCommand(std::string_view line, std::string& error);

// Reads a whole script, numbering lines from 1 and keeping only those with commands.
[[nodiscard]] std::vector<ScriptLine> ReadScript(std::istream& in);

}  // namespace Larkspur::Platform::Console
