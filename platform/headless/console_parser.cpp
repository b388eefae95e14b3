/*
 * Turns console lines and scripts into Command values without running them. ReadScript drops blank
 * and comment lines and keeps the others with their line numbers; ParseCommand then takes one
 * line, and a Parser picks a handler by its first word. The handlers pull further words from a
 * shared cursor, fill one Command and stop at the first problem, which they put in the caller's
 * error string. Blank and comment lines must be filtered out with IsBlankOrComment before
 * ParseCommand, which would reject them as unknown commands.
 */
#include "platform/headless/console_parser.h"

#include "platform/headless/console_numbers.h"
#include "platform/sim/sim_ad_settings.h"

namespace Larkspur::Platform::Console {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Walks the words of one line.
class Words {
public:
    explicit Words(std::string_view line) : line(line) {}

    // Gives an empty view at the end of the line; callers take an empty word as a missing
    // argument.
    [[nodiscard]] std::string_view Next() {
        SkipSpaces();
        const std::size_t begin = pos;
        while (pos < line.size() && !IsSpace(line[pos])) {
            ++pos;
        }
        return line.substr(begin, pos - begin);
    }
    // Everything after the words read so far, without the separating spaces.
    [[nodiscard]] std::string_view Rest() {
        // Spacing inside the rest is kept: with " a  b" left, this returns "a  b". The cursor then
        // stands at the end, so AtEnd() is true afterwards.
        SkipSpaces();
        std::string_view rest = line.substr(pos);
        pos = line.size();
        return rest;
    }
    [[nodiscard]] bool AtEnd() {
        SkipSpaces();
        return pos >= line.size();
    }

private:
    void SkipSpaces() {
        while (pos < line.size() && IsSpace(line[pos])) {
            ++pos;
        }
    }
    std::string_view line;
    std::size_t pos = 0;
};

using Kind = Command::Kind;

// Failures say what was expected and what the line held instead.
std::optional<Command> Fail(std::string& error, std::string text) {
    error = std::move(text);
    return std::nullopt;
}

// An empty word means a missing argument, so a message reads "found nothing" instead of showing
// empty quotes.
std::string Quote(std::string_view word) {
    return word.empty() ? "nothing" : "'" + std::string(word) + "'";
}

// Good for one line: neither the cursor nor the command is reset, so a second Parse() would go on
// where the first stopped. Each handler returns true with the command filled in, or false after
// setting the error.
class Parser {
public:
    Parser(std::string_view line, std::string& error) : words(line), error(error) {}

    std::optional<Command> Parse() {
        const std::string_view verb = words.Next();
        // Placeholder only; a handler that succeeds has set its own kind.
        command.kind = Kind::Dump;
        bool ok = false;
        if (verb == "frames") {
            ok = Count(Kind::Frames);
        } else if (verb == "wait") {
            ok = Wait();
        } else if (verb == "click") {
            ok = WithTarget(Kind::Click);
        } else if (verb == "key") {
            ok = Key();
        } else if (verb == "pause" || verb == "resume") {
            ok = Bare(verb == "pause" ? Kind::Pause : Kind::Resume);
        } else if (verb == "clock") {
            ok = Clock();
        } else if (verb == "random") {
            ok = RandomValues();
        } else if (verb == "expect") {
            ok = Expect();
        } else if (verb == "ads") {
            ok = Ads();
        } else if (verb == "game") {
            ok = Game();
        } else if (verb == "plugin") {
            ok = Plugin();
        } else if (verb == "review") {
            ok = Review();
        } else if (verb == "screenshot") {
            ok = TextArgument(Kind::Screenshot, "a file name");
        } else if (verb == "dump") {
            ok = Bare(Kind::Dump);
        } else {
            return Fail(error, "unknown command " + Quote(verb));
        }
        if (!ok) {
            return std::nullopt;
        }
        return command;
    }

private:
    bool Error(std::string text) {
        error = std::move(text);
        return false;
    }
    // Refuses leftovers, so a command with a stray word fails instead of running without it:
    // "pause now" gives "unexpected 'now' after the command".
    bool End() {
        if (!words.AtEnd()) {
            return Error("unexpected " + Quote(words.Rest()) + " after the command");
        }
        return true;
    }
    bool Bare(Kind kind) {
        command.kind = kind;
        return End();
    }
    bool Count(Kind kind) {
        command.kind = kind;
        const std::string_view word = words.Next();
        const auto n = ParseCount(word);
        if (!n) {
            return Error("expected a whole number of frames, found " + Quote(word));
        }
        command.count = *n;
        return End();
    }
    bool Seconds(Kind kind, std::string_view what) {
        command.kind = kind;
        const std::string_view word = words.Next();
        const auto s = ParseDecimal(word);
        if (!s) {
            return Error("expected " + std::string(what) + " (seconds, like 1.5), found " +
                         Quote(word));
        }
        // The duration is kept both as seconds and as the frame count that FramesAt60() derives
        // from the same parsed value.
        command.seconds = s->Value();
        command.count = s->FramesAt60();
        return End();
    }
    bool Wait() { return Seconds(Kind::Wait, "a number of seconds"); }
    bool Flag(std::string_view word) {
        if (word == "on" || word == "off") {
            command.flag = word == "on";
            return true;
        }
        return Error("expected on or off, found " + Quote(word));
    }
    bool FlagCommand(Kind kind) {
        command.kind = kind;
        // End() runs only after a valid flag, so "ads init maybe now" complains about 'maybe', not
        // 'now'.
        return Flag(words.Next()) && End();
    }
    bool TargetWord() {
        // A target ends at the first space or tab, which leaves the rest of the line for a text
        // after it.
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
    // Opposite expectations share a kind and differ in the flag: "expect inactive X" becomes
    // ExpectActive with the flag false.
    bool WithTarget(Kind kind, bool flag = false) {
        command.kind = kind;
        command.flag = flag;
        return TargetWord() && End();
    }
    // Takes the rest of the line as it stands, inner spaces included. No End() check is needed,
    // since nothing can be left over.
    bool TextArgument(Kind kind, std::string_view what, bool allowEmpty = false) {
        command.kind = kind;
        command.text = std::string(words.Rest());
        if (command.text.empty() && !allowEmpty) {
            return Error("expected " + std::string(what) + ", found nothing");
        }
        return true;
    }
    bool PathArgument(Kind kind, bool flag) {
        if (!TextArgument(kind, "a path relative to the data folder")) {
            return false;
        }
        command.flag = flag;
        const std::string& path = command.text;
        // front() needs a non-empty path, which TextArgument has ensured by refusing an empty one.
        if (path.front() == '/') {
            return Error("the path " + Quote(path) +
                         " is absolute; paths are relative to the data folder");
        }
        // Checks stay inside the data folder: a script never looks at a user's other files.
        std::string_view rest = path;
        // Compares whole components between slashes. "a/../b" gives "a", then "..", and is refused
        // even though it would end inside the folder; "a..b" is a single component and passes.
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            if (rest.substr(0, slash) == "..") {
                return Error("the path " + Quote(path) + " climbs out of the data folder");
            }
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        return true;
    }
    bool Key() {
        command.kind = Kind::KeyEscape;
        const std::string_view word = words.Next();
        if (word != "escape") {
            return Error("expected the key escape, found " + Quote(word));
        }
        return End();
    }
    bool Clock() {
        command.kind = Kind::Clock;
        const std::string_view word = words.Next();
        const auto s = ParseSigned(word, true);
        if (!s) {
            return Error("expected +SECONDS or -SECONDS, found " + Quote(word));
        }
        command.seconds = *s;
        return End();
    }
    // Reads words up to the end of the line, so no End() check follows. One bad value refuses the
    // whole command: "random 0.5 2" fails at 2, while 1 itself is allowed.
    bool RandomValues() {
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
    bool FullScreenFormat(Kind kind) {
        command.kind = kind;
        const std::string_view word = words.Next();
        const auto formats = ParseAdFormats(word);
        // The order matters: front() is read only once the list is known to hold exactly one
        // format. A word that names several is refused here, unlike in FormatAndFlag.
        if (!formats || formats->size() != 1 || formats->front() == Engine::AdFormat::Banner) {
            return Error("expected interstitial, rewarded or appopen, found " + Quote(word));
        }
        command.formats = *formats;
        return End();
    }
    bool FormatAndFlag(Kind kind) {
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
    bool Expect() {
        const std::string_view what = words.Next();
        if (what == "active" || what == "inactive") {
            return WithTarget(Kind::ExpectActive, what == "active");
        }
        if (what == "interactable" || what == "notinteractable") {
            return WithTarget(Kind::ExpectInteractable, what == "interactable");
        }
        if (what == "text") {
            command.kind = Kind::ExpectText;
            // An empty TEXT expects an empty text.
            return TargetWord() && TextArgument(Kind::ExpectText, "a text", true);
        }
        if (what == "log" || what == "nolog") {
            // Set here because TextArgument fills only the kind and the text.
            command.flag = what == "log";
            return TextArgument(Kind::ExpectLog, "a text to look for");
        }
        if (what == "banner") {
            command.kind = Kind::ExpectBanner;
            const std::string_view word = words.Next();
            if (word != "shown" && word != "hidden") {
                return Error("expected shown or hidden, found " + Quote(word));
            }
            command.flag = word == "shown";
            return End();
        }
        if (what == "ad") {
            return FullScreenFormat(Kind::ExpectAd);
        }
        if (what == "noad") {
            return Bare(Kind::ExpectNoAd);
        }
        if (what == "file" || what == "nofile") {
            return PathArgument(Kind::ExpectFile, what == "file");
        }
        if (what == "opened") {
            return PathArgument(Kind::ExpectOpened, true);
        }
        if (what == "pref") {
            command.kind = Kind::ExpectPref;
            // The key is one word and the value is the rest of the line, so only the value may
            // hold spaces. "expect pref volume" alone fails with "expected a value for 'volume',
            // found nothing".
            command.key = std::string(words.Next());
            if (command.key.empty()) {
                return Error("expected a preference key and a value, found nothing");
            }
            return TextArgument(Kind::ExpectPref, "a value for " + Quote(command.key));
        }
        return Error("unknown expectation " + Quote(what));
    }
    bool Ads() {
        const std::string_view what = words.Next();
        if (what == "init") {
            return FlagCommand(Kind::AdsInit);
        }
        if (what == "initdelay") {
            return Seconds(Kind::AdsInitDelay, "a delay");
        }
        if (what == "latency") {
            return Seconds(Kind::AdsLatency, "a latency");
        }
        if (what == "fill") {
            return FormatAndFlag(Kind::AdsFill);
        }
        if (what == "displayfail") {
            return FormatAndFlag(Kind::AdsDisplayFail);
        }
        if (what == "close") {
            return Bare(Kind::AdsClose);
        }
        if (what == "reward") {
            return Bare(Kind::AdsReward);
        }
        return Error("unknown ads command " + Quote(what));
    }
    bool Game() {
        const std::string_view what = words.Next();
        if (what != "installed") {
            return Error("expected game installed on|off, found " + Quote(what));
        }
        return FlagCommand(Kind::GameInstalled);
    }
    bool Plugin() {
        const std::string_view what = words.Next();
        if (what == "hold") {
            return Bare(Kind::PluginHold);
        }
        if (what == "release") {
            return Bare(Kind::PluginRelease);
        }
        if (what == "fail") {
            // Unlike in "expect text", an empty text is refused.
            return TextArgument(Kind::PluginFail, "an error text");
        }
        return Error("unknown plugin command " + Quote(what));
    }
    bool Review() {
        const std::string_view what = words.Next();
        if (what == "infofail") {
            return FlagCommand(Kind::ReviewInfoFail);
        }
        if (what == "launchfail") {
            return FlagCommand(Kind::ReviewLaunchFail);
        }
        return Error("unknown review command " + Quote(what));
    }

    Words words;
    // The caller's string, written only on failure; after a success it still holds whatever it
    // held before.
    std::string& error;
    Command command;
};

}  // namespace

// Decides on the first character that is not a space, tab or line ending; an empty line counts as
// blank. A '#' further on is ordinary text, so "dump # now" is no comment and the parser rejects
// the extra words.
bool IsBlankOrComment(std::string_view line) {
    for (char c : line) {
        if (c == '#') {
            return true;
        }
        if (!IsSpace(c) && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

// The '\r' must go because IsSpace() does not count it: a script with CRLF line endings would
// otherwise yield the verb "dump\r", which matches no command.
std::string TrimLine(std::string_view line) {
    while (!line.empty() && (IsSpace(line.back()) || line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    while (!line.empty() && IsSpace(line.front())) {
        line.remove_prefix(1);
    }
    return std::string(line);
}

std::optional<Command> ParseCommand(std::string_view line, std::string& error) {
    // The parser's words are views into this string, so it must stay alive until Parse() returns;
    // the command's text and key are copies.
    const std::string trimmed = TrimLine(line);
    Parser parser(trimmed, error);
    return parser.Parse();
}

// Numbers count from 1 and include the skipped lines: "# setup", an empty line and "dump" give the
// single entry {3, "dump"}. Nothing is parsed here, so a malformed command is kept and fails only
// in ParseCommand.
std::vector<ScriptLine> ReadScript(std::istream& in) {
    std::vector<ScriptLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!IsBlankOrComment(text)) {
            lines.push_back({number, TrimLine(text)});
        }
    }
    return lines;
}

}  // namespace Larkspur::Platform::Console
