/*
 * Runs console commands from a script or from a stream and turns the result into an exit code. A
 * script passes through two loops, one that parses and one that executes, while interactive input
 * is parsed and executed line by line. Both paths call the console's Finish after the last
 * command, because a failure can still surface there. A failure of either kind goes through one
 * report function, which writes it to the error stream before the run ends with ExitFailed.
 */
#include "platform/console/console_runner.h"

#include <cstdio>
#include <fstream>
#include <optional>

#include "platform/console/console_parser.h"

namespace Larkspur::Platform::Console {
namespace {

constexpr std::size_t LogLinesOnFailure = 10;

// With `ran` false, as for a line that did not parse, the report stops after the command and the
// reason. The frame, game time and log are added only when the failure came from running.
void Report(Console& console, const std::string& name, const ScriptLine& line,
            const std::string& found, bool ran, std::ostream& errors) {
    errors << name << ":" << line.number << ": " << line.text << "\n";
    errors << "  found: " << found << "\n";
    if (ran) {
        const Engine::Time& time = console.World().runtime->GetTime();
        char when[64];
        // Formatting into a buffer gives three decimals without changing the number format of the
        // caller's stream.
        std::snprintf(when, sizeof when, "%.3f", time.GameTime());
        errors << "  at frame " << time.FrameCount() << " (" << when << " s of game time)\n";
        errors << "  last log lines:\n";
        console.PrintRecentLog(errors, LogLinesOnFailure);
    }
    errors.flush();
}

}  // namespace

std::optional<std::vector<ScriptLine>> ReadScriptFile(const std::optional<std::string>& path,
                                                      std::ostream& errors) {
    if (!path) {
        // An empty list means there is nothing to run, which callers can tell apart from the
        // nullopt of an unreadable file.
        return std::vector<ScriptLine>{};
    }
    std::ifstream file(*path);
    if (!file) {
        errors << "larkspur: cannot read the script " << *path << "\n";
        return std::nullopt;
    }
    return ReadScript(file);
}

int RunScript(Console& console, const std::vector<ScriptLine>& lines, const std::string& name,
              std::ostream& errors) {
    std::vector<Command> commands;
    commands.reserve(lines.size());
    for (const ScriptLine& line : lines) {
        std::string error;
        auto command = ParseCommand(line.text, error);
        if (!command) {
            Report(console, name, line, error, false, errors);
            return ExitFailed;
        }
        commands.push_back(std::move(*command));
    }
    // Parsing added exactly one command per line or returned, so commands[i] belongs to lines[i].
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (auto failure = console.Execute(commands[i])) {
            Report(console, name, lines[i], failure->found, true, errors);
            return ExitFailed;
        }
    }
    if (auto failure = console.Finish()) {
        Report(console, name, lines.back(), failure->found, true, errors);
        return ExitFailed;
    }
    return ExitPassed;
}

int RunInteractive(Console& console, std::istream& in, std::ostream& errors, std::ostream* prompt) {
    std::string text;
    int number = 0;
    ScriptLine last;
    for (;;) {
        if (prompt != nullptr) {
            *prompt << "larkspur> " << std::flush;
        }
        if (!std::getline(in, text)) {
            break;
        }
        // Counted before blank lines and comments are skipped, so the reported number matches the
        // input.
        ++number;
        if (IsBlankOrComment(text)) {
            continue;
        }
        const ScriptLine line{number, TrimLine(text)};
        std::string error;
        const auto command = ParseCommand(line.text, error);
        if (!command) {
            Report(console, "<stdin>", line, error, false, errors);
            return ExitFailed;
        }
        if (auto failure = console.Execute(*command)) {
            Report(console, "<stdin>", line, failure->found, true, errors);
            return ExitFailed;
        }
        // Kept for Finish, whose failure is reported against the last command that ran.
        last = line;
    }
    if (auto failure = console.Finish()) {
        Report(console, "<stdin>", last, failure->found, true, errors);
        return ExitFailed;
    }
    return ExitPassed;
}

}  // namespace Larkspur::Platform::Console
