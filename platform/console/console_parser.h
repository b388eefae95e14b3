#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console_command.h"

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

// One form of a console command as `--help` shows it: its fixed words ("expect url"), its
// arguments ("URL") and what it does. The list comes from the parser's own table, so the
// help names exactly the commands that parse.
struct CommandForm {
    std::string_view words;
    std::string_view arguments;
    std::string_view meaning;
};
[[nodiscard]] std::vector<CommandForm> CommandForms();

// Reads a whole script, numbering lines from 1 and keeping only those with commands.
[[nodiscard]] std::vector<ScriptLine> ReadScript(std::istream& in);

}  // namespace Larkspur::Platform::Console
