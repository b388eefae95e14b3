#pragma once

#include <string>

#include "platform/console/console.h"
#include "platform/console/console_parser.h"

namespace Larkspur::Platform::Console::Testing {

// Parses and runs one console line; returns what was found instead, or "" when it held.
inline std::string RunLine(Console& console, const std::string& line) {
    std::string error;
    const auto command = ParseCommand(line, error);
    if (!command) {
        return "parse: " + error;
    }
    const auto failure = console.Execute(*command);
    return failure ? failure->found : "";
}

}  // namespace Larkspur::Platform::Console::Testing
