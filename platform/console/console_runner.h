#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/console_command.h"

namespace Larkspur::Platform::Console {

// Exit codes of a scripted run.
inline constexpr int ExitPassed = 0;
inline constexpr int ExitFailed = 1;

// Runs a whole script. Every line is parsed before the first one runs, so a typo near the
// end fails at once instead of after minutes of frames. Stops at the first failed command and
// writes to `errors`: "<name>:<line>: <command>", what was found instead, the frame, and the
// last log lines. Returns ExitPassed when every command held, ExitFailed otherwise.
int RunScript(Console& console, const std::vector<ScriptLine>& lines, const std::string& name,
              std::ostream& errors);

// The lines of the script file at `path`, none when there is no script; nothing, with
// "larkspur: cannot read the script PATH" on `errors`, when the file cannot be read.
std::optional<std::vector<ScriptLine>> ReadScriptFile(const std::optional<std::string>& path,
                                                      std::ostream& errors);

// Reads and runs commands one line at a time (standard input); a prompt is written to
// `prompt` when it is not null. Stops at the first failed command, like a script.
int RunInteractive(Console& console, std::istream& in, std::ostream& errors, std::ostream* prompt);

}  // namespace Larkspur::Platform::Console
