#include "platform/console/console_parser.h"

#include <iterator>

#include "platform/console/console_key_names.h"
#include "platform/console/console_numbers.h"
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

std::string Quote(std::string_view word) {
    return word.empty() ? "nothing" : "'" + std::string(word) + "'";
}

// The steps rows of the command table are made of. Each reads the words after the command's
// own, fills the command, and on failure says what it found instead.
class Parser {
public:
    Parser(std::string_view line, std::string& error) : words(line), error(error) {}

    std::optional<Command> Parse();

    bool Error(std::string text) {
        error = std::move(text);
        return false;
    }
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
        command.seconds = s->Value();
        command.count = s->FramesAt60();
        return End();
    }
    bool Flag(std::string_view word) {
        if (word == "on" || word == "off") {
            command.flag = word == "on";
            return true;
        }
        return Error("expected on or off, found " + Quote(word));
    }
    bool FlagCommand(Kind kind) {
        command.kind = kind;
        return Flag(words.Next()) && End();
    }
    bool TargetWord() { return TargetFrom(words.Next()); }
    bool TargetFrom(std::string_view word) {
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
    bool WithTarget(Kind kind, bool flag = false) {
        command.kind = kind;
        command.flag = flag;
        return TargetWord() && End();
    }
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
    bool Key() {
        command.kind = Kind::Key;
        const std::string_view word = words.Next();
        const auto key = KeyNamed(word);
        if (!key) {
            return Error("unknown key " + Quote(word) + " (" + KeyNameList() + ")");
        }
        command.count = static_cast<std::int64_t>(*key);
        return End();
    }
    // `type TARGET TEXT` commits TEXT; `type composing TARGET TEXT` shows it as the input
    // method's composition (an empty TEXT ends the composition).
    bool Type() {
        command.kind = Kind::Type;
        std::string_view word = words.Next();
        if (word == "composing") {
            command.flag = true;
            word = words.Next();
        }
        if (!TargetFrom(word)) {
            return false;
        }
        return TextArgument(Kind::Type, "a text to type", command.flag);
    }
    bool ExpectCount() {
        command.kind = Kind::ExpectCount;
        if (!TargetWord()) {
            return false;
        }
        const std::string_view word = words.Next();
        const auto n = ParseCount(word);
        if (!n) {
            return Error("expected a whole number of items, found " + Quote(word));
        }
        command.count = *n;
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
    // `click TARGET` or `click TARGET link N`.
    bool Click() {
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
    bool Scroll() {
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
    bool ExpectText() {
        command.kind = Kind::ExpectText;
        // An empty TEXT expects an empty text.
        if (!TargetWord() || !TextArgument(Kind::ExpectText, "a text", true)) {
            return false;
        }
        return UnescapeLineBreaks(command.text);
    }
    bool ExpectLogCount() {
        command.kind = Kind::ExpectLogCount;
        const std::string_view word = words.Next();
        const auto n = ParseCount(word);
        if (!n) {
            return Error("expected a whole number of lines, found " + Quote(word));
        }
        command.count = *n;
        return TextArgument(Kind::ExpectLogCount, "a text to look for");
    }
    bool ExpectBanner() {
        command.kind = Kind::ExpectBanner;
        const std::string_view word = words.Next();
        if (word != "shown" && word != "hidden") {
            return Error("expected shown or hidden, found " + Quote(word));
        }
        command.flag = word == "shown";
        return End();
    }
    bool PrefKey(Kind kind) {
        command.kind = kind;
        command.key = std::string(words.Next());
        if (command.key.empty()) {
            return Error(kind == Kind::ExpectPref
                             ? "expected a preference key and a value, found nothing"
                             : "expected a preference key, found nothing");
        }
        return true;
    }
    bool ExpectPref() {
        return PrefKey(Kind::ExpectPref) &&
               TextArgument(Kind::ExpectPref, "a value for " + Quote(command.key));
    }
    bool ExpectToggle() {
        command.kind = Kind::ExpectToggle;
        return TargetWord() && Flag(words.Next()) && End();
    }
    bool ExpectScroll() {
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

    Words words;
    std::string& error;
    Command command;

private:
    // "\n" in a script's text stands for a line break, "\\" for a backslash; a backslash
    // before anything else is an error, so that a later escape can never change what an
    // existing script means.
    bool UnescapeLineBreaks(std::string& text) {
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
};

// The console's commands, one row per form, in the order `--help` lists them. A row's words
// are the command's fixed words; its step reads the rest. Rows that share their words (the
// two forms of `click`) share one step, which tells the forms apart; the first such row is
// the one that parses.
struct Row {
    CommandForm form;
    bool (*parse)(Parser&);
};

const Row Rows[] = {
    {{"frames", "N", "run N frames"}, [](Parser& p) { return p.Count(Kind::Frames); }},
    {{"wait", "SECONDS", "run ceil(SECONDS x 60) frames"},
     [](Parser& p) { return p.Seconds(Kind::Wait, "a number of seconds"); }},
    {{"click", "TARGET", "click the button or toggle on TARGET; the next frame runs"},
     [](Parser& p) { return p.Click(); }},
    {{"click", "TARGET link N", "click link N (from 0) of the text on TARGET, where it shows"},
     [](Parser& p) { return p.Click(); }},
    {{"scroll", "TARGET N", "N wheel notches over TARGET, + toward the end; a frame runs"},
     [](Parser& p) { return p.Scroll(); }},
    {{"key",
      "escape|backspace|delete|left|right|up|down|home|end|tab|shift+tab|enter|space|"
      "shift+left|shift+right|shift+home|shift+end|ctrl+a|ctrl+c|ctrl+x|ctrl+v",
      "the key goes down (escape: the back key); the next frame runs"},
     [](Parser& p) { return p.Key(); }},
    {{"type", "TARGET TEXT",
      "TARGET's text field takes the focus and TEXT as an input method commits it"},
     [](Parser& p) { return p.Type(); }},
    {{"type", "composing TARGET TEXT", "the same, TEXT shown as being composed (empty: none)"},
     [](Parser& p) { return p.Type(); }},
    {{"pause", "", "the app's pause notification; the next frame runs"},
     [](Parser& p) { return p.Bare(Kind::Pause); }},
    {{"resume", "", "the app's resume notification; the next frame runs"},
     [](Parser& p) { return p.Bare(Kind::Resume); }},
    {{"clock", "+S|-S", "move the local wall clock by S seconds, at once"},
     [](Parser& p) { return p.Clock(); }},
    {{"random", "V [V ...]", "the next draws from the app's random source return these"},
     [](Parser& p) { return p.RandomValues(); }},
    {{"expect active", "TARGET", "TARGET is active in the hierarchy"},
     [](Parser& p) { return p.WithTarget(Kind::ExpectActive, true); }},
    {{"expect inactive", "TARGET", "TARGET is not active in the hierarchy"},
     [](Parser& p) { return p.WithTarget(Kind::ExpectActive, false); }},
    {{"expect text", "TARGET TEXT", "the text on TARGET is TEXT (\\n: a line break)"},
     [](Parser& p) { return p.ExpectText(); }},
    {{"expect interactable", "TARGET", "the control on TARGET is interactable"},
     [](Parser& p) { return p.WithTarget(Kind::ExpectInteractable, true); }},
    {{"expect notinteractable", "TARGET", "the control on TARGET is not interactable"},
     [](Parser& p) { return p.WithTarget(Kind::ExpectInteractable, false); }},
    {{"expect toggle", "TARGET on|off", "the toggle on TARGET is on (off)"},
     [](Parser& p) { return p.ExpectToggle(); }},
    {{"expect scroll", "TARGET top|bottom|between", "where the scroll view on TARGET stands"},
     [](Parser& p) { return p.ExpectScroll(); }},
    {{"expect count", "TARGET N", "the list on TARGET shows N items"},
     [](Parser& p) { return p.ExpectCount(); }},
    {{"expect focus", "TARGET", "the keyboard focus is on TARGET"},
     [](Parser& p) { return p.WithTarget(Kind::ExpectFocus); }},
    {{"expect log", "TEXT", "a line since the last expect log contains TEXT"},
     [](Parser& p) {
         p.command.flag = true;
         return p.TextArgument(Kind::ExpectLog, "a text to look for");
     }},
    {{"expect nolog", "TEXT", "no line since the last expect log contains TEXT"},
     [](Parser& p) { return p.TextArgument(Kind::ExpectLog, "a text to look for"); }},
    {{"expect logcount", "N TEXT", "exactly N lines since the last expect log contain TEXT"},
     [](Parser& p) { return p.ExpectLogCount(); }},
    {{"expect banner", "shown|hidden", "the app last asked to show (hide) the banner"},
     [](Parser& p) { return p.ExpectBanner(); }},
    {{"expect ad", "FORMAT", "a full-screen ad of FORMAT is up"},
     [](Parser& p) { return p.FullScreenFormat(Kind::ExpectAd); }},
    {{"expect noad", "", "no full-screen ad is up"},
     [](Parser& p) { return p.Bare(Kind::ExpectNoAd); }},
    {{"expect file", "PATH", "PATH exists in the data folder"},
     [](Parser& p) { return p.PathArgument(Kind::ExpectFile, true); }},
    {{"expect nofile", "PATH", "nothing in the data folder matches PATH"},
     [](Parser& p) { return p.PathArgument(Kind::ExpectFile, false); }},
    {{"expect pref", "KEY VALUE", "the preference file on disk holds KEY with VALUE"},
     [](Parser& p) { return p.ExpectPref(); }},
    {{"expect nopref", "KEY", "the preference file on disk holds no KEY"},
     [](Parser& p) { return p.PrefKey(Kind::ExpectNoPref) && p.End(); }},
    {{"expect opened", "PATH", "the file opener was asked to open PATH"},
     [](Parser& p) { return p.PathArgument(Kind::ExpectOpened, true); }},
    {{"expect notopened", "PATH", "the file opener was not asked to open PATH"},
     [](Parser& p) { return p.PathArgument(Kind::ExpectOpened, false); }},
    {{"expect url", "URL", "the URL opener was asked to open URL"},
     [](Parser& p) { return p.TextArgument(Kind::ExpectUrl, "a URL"); }},
    {{"expect nourl", "", "the URL opener was asked nothing since start"},
     [](Parser& p) { return p.Bare(Kind::ExpectNoUrl); }},
    {{"ads init", "on|off", "whether the simulated network reports initialization"},
     [](Parser& p) { return p.FlagCommand(Kind::AdsInit); }},
    {{"ads initdelay", "S", "seconds until initialization"},
     [](Parser& p) { return p.Seconds(Kind::AdsInitDelay, "a delay"); }},
    {{"ads latency", "S", "seconds for each load"},
     [](Parser& p) { return p.Seconds(Kind::AdsLatency, "a latency"); }},
    {{"ads fill", "FORMAT on|off", "whether loads of FORMAT (or all) succeed"},
     [](Parser& p) { return p.FormatAndFlag(Kind::AdsFill); }},
    {{"ads displayfail", "FORMAT on|off", "whether ads of FORMAT (or all) fail to show"},
     [](Parser& p) { return p.FormatAndFlag(Kind::AdsDisplayFail); }},
    {{"ads close", "", "close the full-screen ad that is up, with no reward"},
     [](Parser& p) { return p.Bare(Kind::AdsClose); }},
    {{"ads reward", "", "grant the reward of the rewarded ad up, and close it"},
     [](Parser& p) { return p.Bare(Kind::AdsReward); }},
    {{"game installed", "on|off", "what the plug-in answers to \"IsMcpeInstalled\""},
     [](Parser& p) { return p.FlagCommand(Kind::GameInstalled); }},
    {{"plugin hold", "", "hold the plug-in's next report"},
     [](Parser& p) { return p.Bare(Kind::PluginHold); }},
    {{"plugin release", "", "let the held reports go"},
     [](Parser& p) { return p.Bare(Kind::PluginRelease); }},
    {{"plugin fail", "TEXT", "the plug-in's next report is an error with TEXT"},
     [](Parser& p) { return p.TextArgument(Kind::PluginFail, "an error text"); }},
    {{"review infofail", "on|off", "the review service fails its information request"},
     [](Parser& p) { return p.FlagCommand(Kind::ReviewInfoFail); }},
    {{"review launchfail", "on|off", "the review service fails its launch"},
     [](Parser& p) { return p.FlagCommand(Kind::ReviewLaunchFail); }},
    {{"screenshot", "FILE", "render the current frame to a PNG"},
     [](Parser& p) { return p.TextArgument(Kind::Screenshot, "a file name"); }},
    {{"dump", "", "print screens, page record, ads and the last log lines"},
     [](Parser& p) { return p.Bare(Kind::Dump); }},
};

// How a family of two-word commands names its second word in messages.
std::string UnknownSecondWord(std::string_view first) {
    if (first == "expect") {
        return "unknown expectation ";
    }
    if (first == "game") {
        return "expected game installed on|off, found ";
    }
    return "unknown " + std::string(first) + " command ";
}

std::optional<Command> Parser::Parse() {
    const std::string_view first = words.Next();
    const Row* row = nullptr;
    bool family = false;
    for (const Row& candidate : Rows) {
        const std::string_view name = candidate.form.words;
        if (name == first) {
            row = &candidate;
            break;
        }
        family = family || (name.starts_with(first) && name.size() > first.size() &&
                            name[first.size()] == ' ' && !first.empty());
    }
    if (row == nullptr && family) {
        const std::string_view second = words.Next();
        const std::string name = std::string(first) + " " + std::string(second);
        for (const Row& candidate : Rows) {
            if (candidate.form.words == name) {
                row = &candidate;
                break;
            }
        }
        if (row == nullptr) {
            return Fail(error, UnknownSecondWord(first) + Quote(second));
        }
    }
    if (row == nullptr) {
        return Fail(error, "unknown command " + Quote(first));
    }
    if (!row->parse(*this)) {
        return std::nullopt;
    }
    return command;
}

}  // namespace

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
    const std::string trimmed = TrimLine(line);
    Parser parser(trimmed, error);
    return parser.Parse();
}

std::vector<CommandForm> CommandForms() {
    std::vector<CommandForm> forms;
    forms.reserve(std::size(Rows));
    for (const Row& row : Rows) {
        forms.push_back(row.form);
    }
    return forms;
}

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
