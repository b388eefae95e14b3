// Expectations on the lines the app wrote to its log.
#include "platform/console/console.h"

#include <algorithm>

#include "platform/console/console_messages.h"

namespace Larkspur::Platform::Console {

// A match moves logMark to the end of the log as read here, past the lines after the match too:
// with the mark at 4, a hit at index 6 of 10 lines makes the next search start at 10. A failure or
// an absence check leaves the mark where it was.
std::optional<Failure> Console::ExpectLog(const std::string& text, bool present) {
    // Lines written while the scene loads count.
    const auto lines = capture->Lines();
    // The clamp keeps a mark beyond the end from making the unsigned subtraction further down
    // wrap.
    const std::size_t from = std::min(logMark, lines.size());
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].text.find(text) == std::string::npos) {
            continue;
        }
        if (!present) {
            return Found("the " + std::string(Engine::LogLevelName(lines[i].level)) + " line " +
                         Quoted(lines[i].text) + " contains it");
        }
        logMark = lines.size();
        return std::nullopt;
    }
    if (!present) {
        return std::nullopt;
    }
    const std::size_t seen = lines.size() - from;
    return Found("none of the " + std::to_string(seen) + " line" + (seen == 1 ? "" : "s") +
                 " written since the last expect log contains it");
}

// Starts from the same mark as ExpectLog but never moves it, so several counts can be taken over
// the same lines.
std::optional<Failure> Console::ExpectLogCount(const std::string& text, std::int64_t count) const {
    const auto lines = capture->Lines();
    std::vector<std::string> matching;
    for (std::size_t i = std::min(logMark, lines.size()); i < lines.size(); ++i) {
        if (lines[i].text.find(text) != std::string::npos) {
            matching.push_back(Quoted(lines[i].text));
        }
    }
    if (static_cast<std::int64_t>(matching.size()) == count) {
        return std::nullopt;
    }
    if (matching.empty()) {
        return Found("no line written since the last expect log contains it");
    }
    // The first few are enough to see which lines those are.
    constexpr std::size_t Shown = 5;
    // Eight matches list five and report 3 more; the size test keeps the unsigned subtraction from
    // wrapping.
    const std::size_t more = matching.size() > Shown ? matching.size() - Shown : 0;
    const std::size_t found = matching.size();
    matching.resize(found - more);
    return Found(std::to_string(found) + (found == 1 ? " line" : " lines") +
                 " written since the last expect log contain it: " + List(matching) +
                 (more > 0 ? " and " + std::to_string(more) + " more" : ""));
}

}  // namespace Larkspur::Platform::Console
