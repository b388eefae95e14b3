#include "platform/console/console_parse_steps.h"

#include "platform/console/console_numbers.h"
#include "platform/sim/sim_ad_settings.h"

namespace Larkspur::Platform::Console {

namespace {

// A script that runs longer than this in one command (over four hours of app time) holds a
// typo, not a test: like the wheel's notches, frames and waits are bounded so that it fails
// at once instead of running for years.
constexpr std::int64_t MostFrames = 1000000;

}  // namespace

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string Quote(std::string_view word) {
    return word.empty() ? "nothing" : "'" + std::string(word) + "'";
}

bool Parser::Error(std::string text) {
    error = std::move(text);
    return false;
}

bool Parser::End() {
    if (!words.AtEnd()) {
        return Error("unexpected " + Quote(words.Rest()) + " after the command");
    }
    return true;
}

bool Parser::Bare(Kind kind) {
    command.kind = kind;
    return End();
}

bool Parser::Count(Kind kind) {
    command.kind = kind;
    const std::string_view word = words.Next();
    const auto n = ParseCount(word);
    if (!n) {
        return Error("expected a whole number of frames, found " + Quote(word));
    }
    if (*n > MostFrames) {
        return Error("expected at most 1000000 frames in one command, found " + Quote(word));
    }
    command.count = *n;
    return End();
}

bool Parser::Seconds(Kind kind, std::string_view what) {
    command.kind = kind;
    const std::string_view word = words.Next();
    const auto s = ParseDecimal(word);
    if (!s) {
        return Error("expected " + std::string(what) + " (seconds, like 1.5), found " +
                     Quote(word));
    }
    if (s->FramesAt60() > MostFrames) {
        return Error("expected at most 16666 seconds (1000000 frames), found " + Quote(word));
    }
    command.seconds = s->Value();
    command.count = s->FramesAt60();
    return End();
}

bool Parser::Flag(std::string_view word) {
    if (word == "on" || word == "off") {
        command.flag = word == "on";
        return true;
    }
    return Error("expected on or off, found " + Quote(word));
}

bool Parser::FlagCommand(Kind kind) {
    command.kind = kind;
    return Flag(words.Next()) && End();
}

bool Parser::TargetWord() {
    const std::string_view word = words.Next();
    if (word.empty()) {
        return Error("expected a target, found nothing");
    }
    std::string why;
    command.target = ParseTarget(word, why);
    if (!command.target) {
        return Error("malformed target " + Quote(word) + ": " + why);
    }
    return true;
}

bool Parser::WithTarget(Kind kind, bool flag) {
    command.kind = kind;
    command.flag = flag;
    return TargetWord() && End();
}

bool Parser::TextArgument(Kind kind, std::string_view what, bool allowEmpty) {
    command.kind = kind;
    command.text = std::string(words.Rest());
    if (command.text.empty() && !allowEmpty) {
        return Error("expected " + std::string(what) + ", found nothing");
    }
    return true;
}

bool Parser::PathArgument(Kind kind, bool flag) {
    if (!TextArgument(kind, "a path relative to the data folder")) {
        return false;
    }
    command.flag = flag;
    const std::string& path = command.text;
    if (path.front() == '/') {
        return Error("the path " + Quote(path) +
                     " is absolute; paths are relative to the data folder");
    }
    // Checks stay inside the data folder: a script never looks at a user's other files.
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") {
            return Error("the path " + Quote(path) + " climbs out of the data folder");
        }
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return true;
}

bool Parser::Key() {
    command.kind = Kind::KeyEscape;
    const std::string_view word = words.Next();
    if (word != "escape") {
        return Error("expected the key escape, found " + Quote(word));
    }
    return End();
}

bool Parser::Clock() {
    command.kind = Kind::Clock;
    const std::string_view word = words.Next();
    const auto s = ParseSigned(word, true);
    if (!s) {
        return Error("expected +SECONDS or -SECONDS, found " + Quote(word));
    }
    command.seconds = *s;
    return End();
}

bool Parser::RandomValues() {
    command.kind = Kind::Random;
    while (!words.AtEnd()) {
        const std::string_view word = words.Next();
        const auto v = ParseDecimal(word);
        // Draws are uniform in [0, 1]; a value outside can never come from the source.
        if (!v || v->Value() > 1.0) {
            return Error("expected a value from 0 to 1, found " + Quote(word));
        }
        command.values.push_back(static_cast<float>(v->Value()));
    }
    if (command.values.empty()) {
        return Error("expected at least one value from 0 to 1, found nothing");
    }
    return true;
}

bool Parser::FullScreenFormat(Kind kind) {
    command.kind = kind;
    const std::string_view word = words.Next();
    const auto formats = ParseAdFormats(word);
    if (!formats || formats->size() != 1 || formats->front() == Engine::AdFormat::Banner) {
        return Error("expected interstitial, rewarded or appopen, found " + Quote(word));
    }
    command.formats = *formats;
    return End();
}

bool Parser::FormatAndFlag(Kind kind) {
    command.kind = kind;
    const std::string_view word = words.Next();
    const auto formats = ParseAdFormats(word);
    if (!formats) {
        return Error("expected banner, interstitial, rewarded, appopen or all, found " +
                     Quote(word));
    }
    command.formats = *formats;
    return Flag(words.Next()) && End();
}

bool Parser::Click() {
    command.kind = Kind::Click;
    if (!TargetWord()) {
        return false;
    }
    if (words.AtEnd()) {
        return true;
    }
    const std::string_view word = words.Next();
    if (word != "link") {
        return Error("unexpected " + Quote(word) + " after the target (click TARGET link N?)");
    }
    command.kind = Kind::ClickLink;
    const std::string_view index = words.Next();
    const auto n = ParseCount(index);
    if (!n) {
        return Error("expected the index of a link (0 for the first), found " + Quote(index));
    }
    command.count = *n;
    return End();
}

bool Parser::Scroll() {
    command.kind = Kind::Scroll;
    if (!TargetWord()) {
        return false;
    }
    const std::string_view word = words.Next();
    const bool negative = word.starts_with('-');
    const auto n = ParseCount(negative || word.starts_with('+') ? word.substr(1) : word);
    // Each notch is an event of its own; a bound keeps a typo from queueing billions.
    constexpr std::int64_t MostNotches = 100000;
    if (!n || *n > MostNotches) {
        return Error(
            "expected a whole number of wheel notches up to 100000, like 3 or -3, "
            "found " +
            Quote(word));
    }
    command.count = negative ? -*n : *n;
    return End();
}

bool Parser::ExpectText() {
    command.kind = Kind::ExpectText;
    // An empty TEXT expects an empty text.
    if (!TargetWord() || !TextArgument(Kind::ExpectText, "a text", true)) {
        return false;
    }
    return UnescapeLineBreaks(command.text);
}

bool Parser::ExpectLogCount() {
    command.kind = Kind::ExpectLogCount;
    const std::string_view word = words.Next();
    const auto n = ParseCount(word);
    if (!n) {
        return Error("expected a whole number of lines, found " + Quote(word));
    }
    command.count = *n;
    return TextArgument(Kind::ExpectLogCount, "a text to look for");
}

bool Parser::ExpectBanner() {
    command.kind = Kind::ExpectBanner;
    const std::string_view word = words.Next();
    if (word != "shown" && word != "hidden") {
        return Error("expected shown or hidden, found " + Quote(word));
    }
    command.flag = word == "shown";
    return End();
}

bool Parser::PrefKey(Kind kind) {
    command.kind = kind;
    command.key = std::string(words.Next());
    if (command.key.empty()) {
        return Error(kind == Kind::ExpectPref
                         ? "expected a preference key and a value, found nothing"
                         : "expected a preference key, found nothing");
    }
    return true;
}

bool Parser::ExpectPref() {
    return PrefKey(Kind::ExpectPref) &&
           TextArgument(Kind::ExpectPref, "a value for " + Quote(command.key));
}

bool Parser::ExpectToggle() {
    command.kind = Kind::ExpectToggle;
    return TargetWord() && Flag(words.Next()) && End();
}

bool Parser::ExpectScroll() {
    command.kind = Kind::ExpectScroll;
    if (!TargetWord()) {
        return false;
    }
    const std::string_view word = words.Next();
    if (word == "top") {
        command.place = Command::Place::Top;
    } else if (word == "bottom") {
        command.place = Command::Place::Bottom;
    } else if (word == "between") {
        command.place = Command::Place::Between;
    } else {
        return Error("expected top, bottom or between, found " + Quote(word));
    }
    return End();
}

bool Parser::UnescapeLineBreaks(std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next != 'n' && next != '\\') {
            return Error(
                "a backslash in a text starts \\n (a line break) or \\\\ (a "
                "backslash), found " +
                Quote(text.substr(i, 2)));
        }
        out += next == 'n' ? '\n' : '\\';
        ++i;
    }
    text = std::move(out);
    return true;
}

}  // namespace Larkspur::Platform::Console
