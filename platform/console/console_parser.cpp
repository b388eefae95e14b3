/*
 * Turns the text of console command lines into Command values, driven by one constant table that
 * pairs a command's fixed words and help text with the step that reads its arguments. ReadScript
 * numbers a script's lines and keeps those that carry a command. ParseCommand trims one line and
 * gives it to a Parser, whose Parse matches the first word, or the first two, against the table
 * and runs the step of the row it finds. The step fills the parser's command from the words still
 * unread, or fails with a message in the caller's error string. CommandForms lists the same table
 * for the help.
 */
#include "platform/console/console_parser.h"

#include <iterator>

#include "platform/console/console_parse_steps.h"

namespace Larkspur::Platform::Console {
namespace {

using Kind = Command::Kind;

// Failures say what was expected and what the line held instead.
std::optional<Command> Fail(std::string& error, std::string text) {
    // The text replaces whatever the caller's string held, so one string can serve for many lines.
    // It came in by value, so it is moved rather than copied once more.
    error = std::move(text);
    // Returning the empty optional from here lets Parse set the message and give up in one
    // statement.
    return std::nullopt;
}

// The console's commands, one row per form, in the order `--help` lists them. A row's words
// are the command's fixed words; its step reads the rest. Rows that share their words (the
// two forms of `click`) share one step, which tells the forms apart; the first such row is
// the one that parses.
struct Row {
    // Only `words` takes part in matching, and it must be one word or two words joined by a single
    // space: Parse reads at most two words and joins them that way, so a row with three would
    // match no line. `arguments` and `meaning` are help text, to be changed by hand together with
    // the step they describe.
    CommandForm form;
    // A plain function pointer is enough because the lambdas in the table capture nothing; what a
    // shared step must know about its row, such as the kind or the wording for messages, is
    // written into the call inside the lambda.
    bool (*parse)(Parser&);
};

// A word that is a whole command must not also start a two-word one. Parse tries the first word
// alone before it looks at pairs, so a row "click fast" would never be reached: "click" matches
// first, and its step would get "fast" as an argument. Opposite expectations often share one kind
// and differ in the flag, as "expect active" and "expect inactive" do.
const Row Rows[] = {
    {{"frames", "N", "run N frames"}, [](Parser& p) { return p.Count(Kind::Frames); }},
    {{"wait", "SECONDS", "run ceil(SECONDS x 60) frames"},
     [](Parser& p) { return p.Seconds(Kind::Wait, "a number of seconds"); }},
    {{"frame", "S", "run one frame that lasts S seconds (a long frame)"},
     [](Parser& p) { return p.FrameLength(); }},
    {{"click", "TARGET", "a finger's click at the middle of TARGET's button, toggle or field"},
     [](Parser& p) { return p.Click(); }},
    {{"click", "TARGET force",
      "press TARGET's button or toggle (focus its field) wherever it lies"},
     [](Parser& p) { return p.Click(); }},
    {{"click", "TARGET at X Y", "a finger's click X Y canvas units from TARGET's lower-left"},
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
    {{"expect color", "TARGET #RRGGBBAA", "the colour and alpha of the image or text on TARGET"},
     [](Parser& p) { return p.ExpectColor(); }},
    {{"expect rect", "TARGET X Y W H", "TARGET's laid-out rectangle, canvas units, within 0.5"},
     [](Parser& p) { return p.ExpectRect(); }},
    {{"expect fits", "TARGET",
      "no text below TARGET (a canvas: or drawn over it, as the ads) runs out of its box, is "
      "cut off or runs into another text"},
     [](Parser& p) { return p.WithTarget(Kind::ExpectFits); }},
    {{"expect sound", "click|none", "a click sound (no sound) was played since the last check"},
     [](Parser& p) { return p.ExpectSound(); }},
    {{"expect pages", "[PAGE ...]", "the page record, oldest first, as dump prints it"},
     [](Parser& p) { return p.ExpectPages(); }},
    {{"expect log", "TEXT", "a line since the last expect log contains TEXT"},
     [](Parser& p) {
         // "expect log" and "expect nolog" give the same kind, and TextArgument has no parameter
         // for the flag, so the row that wants the text to be present sets it here, before the
         // step runs. The nolog row leaves the flag as it is.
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
     [](Parser& p) { return p.ExpectNotOpened(); }},
    {{"expect notopened", "URL", "the URL opener was not asked to open URL (http, https, mailto)"},
     [](Parser& p) { return p.ExpectNotOpened(); }},
    {{"expect url", "URL", "the URL opener was asked to open URL"},
     [](Parser& p) { return p.TextArgument(Kind::ExpectUrl, "a URL"); }},
    {{"expect nourl", "", "the URL opener was asked nothing since start"},
     [](Parser& p) { return p.Bare(Kind::ExpectNoUrl); }},
    {{"expect applymod", "PATH SAVE AUTHORITY",
      "the arguments of the last \"ApplyMod\" (SAVE may be empty)"},
     [](Parser& p) { return p.ExpectApplyMod(); }},
    {{"expect sdkcalls", "FORMAT CALL N", "N calls of CALL for FORMAT reached the ad network"},
     [](Parser& p) { return p.ExpectSdkCalls(); }},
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
    {{"plugin early", "TEXT|ok", "the plug-in reports now, before any \"ApplyMod\""},
     [](Parser& p) { return p.PluginEarly(); }},
    {{"review infofail", "on|off", "the review service fails its information request"},
     [](Parser& p) { return p.FlagCommand(Kind::ReviewInfoFail); }},
    {{"review launchfail", "on|off", "the review service fails its launch"},
     [](Parser& p) { return p.FlagCommand(Kind::ReviewLaunchFail); }},
    {{"together", "", "the input commands up to end land in one frame, which end runs"},
     [](Parser& p) { return p.Bare(Kind::Together); }},
    {{"end", "", "ends together: its frame runs"}, [](Parser& p) { return p.Bare(Kind::End); }},
    {{"fault", "OPERATION N ERRNO", "the N-th OPERATION from now fails with ERRNO (see below)"},
     [](Parser& p) { return p.Fault(); }},
    {{"catalogue hold", "", "the online catalogue fetches and merges nothing until released"},
     [](Parser& p) { return p.Bare(Kind::CatalogueHold); }},
    {{"catalogue release", "", "the online catalogue goes on"},
     [](Parser& p) { return p.Bare(Kind::CatalogueRelease); }},
    {{"catalogue wait", "", "run frames until the online catalogue has settled (20 s at most)"},
     [](Parser& p) { return p.Bare(Kind::CatalogueWait); }},
    {{"download wait", "", "run frames until no online add-on is downloading (20 s at most)"},
     [](Parser& p) { return p.Bare(Kind::DownloadWait); }},
    {{"download reach", "N", "run frames until the add-on download has come N % (20 s at most)"},
     [](Parser& p) { return p.Count(Kind::DownloadReach, "percent"); }},
    {{"expect mods", "N", "the catalogue holds N mods, packaged and online"},
     [](Parser& p) { return p.Count(Kind::ExpectMods, "mods"); }},
    {{"pictures wait", "", "run frames until no online picture waits or downloads (20 s at most)"},
     [](Parser& p) { return p.Bare(Kind::PicturesWait); }},
    {{"expect pictures", "N M", "N online pictures are downloading and M wait for a turn"},
     [](Parser& p) { return p.ExpectPictures(); }},
    {{"expect picture", "TARGET PATH",
      "the image on TARGET shows PATH: an asset, or a file in the data folder (cache/...)"},
     [](Parser& p) {
         // The order matters, since both steps read from the same words: TargetWord takes one
         // word, and TextArgument then works on what follows it. If the target fails, && skips the
         // path, so the message is about the target.
         return p.TargetWord() && p.TextArgument(Kind::ExpectPicture, "a picture's path");
     }},
    {{"screenshot", "FILE", "render the current frame to a PNG"},
     [](Parser& p) { return p.TextArgument(Kind::Screenshot, "a file name"); }},
    {{"dump", "", "print screens, page record, ads and the last log lines"},
     [](Parser& p) { return p.Bare(Kind::Dump); }},
};

// How a family of two-word commands names its second word in messages.
std::string UnknownSecondWord(std::string_view first) {
    // The texts returned here end in a space because Parse appends the quoted second word. "expect
    // colour" gives "unknown expectation " followed by 'colour'.
    if (first == "expect") {
        return "unknown expectation ";
    }
    // "game installed" is the only command in its family, so the message can spell out the whole
    // form instead of only calling the word unknown.
    if (first == "game") {
        return "expected game installed on|off, found ";
    }
    // The remaining families share one wording built from their first word: "ads stop" gives
    // "unknown ads command " and then the quoted 'stop'.
    return "unknown " + std::string(first) + " command ";
}

}  // namespace

// Looks for a one-word command first and reads a second word only when the first begins some
// two-word row. That way the step finds the words positioned just after the command's own: for
// "wait 2" it starts at "2", for "expect text Title Hi" at "Title". The words are used up on the
// way, so a Parser serves for one call.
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
        // The space after the prefix makes `first` a whole word of the row's name. "expect" is
        // followed by a space in "expect active" and starts a family; "exp" is followed by an "e"
        // and does not, so it ends as an unknown command. The size test comes before the index,
        // which must lie inside the name.
        family = family || (name.starts_with(first) && name.size() > first.size() &&
                            name[first.size()] == ' ' && !first.empty());
    }
    // Reading the second word only here keeps it for the step of a one-word command, and for the
    // message when the family is known but the pair is not.
    if (row == nullptr && family) {
        const std::string_view second = words.Next();
        // Joining with one space makes the spacing in the line irrelevant: "expect", three spaces
        // and "text" still give "expect text". The comparison is for the whole name, so "expect
        // picture" and "expect pictures" stay apart.
        const std::string name = std::string(first) + " " + std::string(second);
        for (const Row& candidate : Rows) {
            if (candidate.form.words == name) {
                row = &candidate;
                break;
            }
        }
        // With the family word alone, `second` is empty, the name "expect " matches no row, and
        // the message ends in "nothing".
        if (row == nullptr) {
            return Fail(error, UnknownSecondWord(first) + Quote(second));
        }
    }
    // Reached when the first word is neither a command nor the start of a family; an empty line
    // also ends here, with "nothing" as the word found.
    if (row == nullptr) {
        return Fail(error, "unknown command " + Quote(first));
    }
    // The step has already said in `error` what was wrong, so nothing is added here. The command
    // may be partly filled by then and is not handed out.
    if (!row->parse(*this)) {
        return std::nullopt;
    }
    return command;
}

// Decides on the first character that is not a space or part of a line ending. A '#' after leading
// spaces still makes a comment, but one after a word does not, so the colour in "expect color
// Title #FF0000FF" remains an argument.
bool IsBlankOrComment(std::string_view line) {
    for (char c : line) {
        if (c == '#') {
            return true;
        }
        // Line endings are tested by name, so that a line holding just the '\r' of a CRLF ending
        // counts as blank.
        if (!IsSpace(c) && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

// Leading spaces are removed as well as trailing ones. A line of nothing but spaces becomes empty,
// which is why both loops test for empty before they look at a character.
std::string TrimLine(std::string_view line) {
    // std::getline removes the '\n' but leaves the '\r' of a CRLF script. Left in place, it would
    // become part of a TEXT argument, since Words::Rest returns everything up to the end of the
    // line.
    while (!line.empty() && (IsSpace(line.back()) || line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    while (!line.empty() && IsSpace(line.front())) {
        line.remove_prefix(1);
    }
    return std::string(line);
}

std::optional<Command> ParseCommand(std::string_view line, std::string& error) {
    // The trimmed text needs a name of its own: Words keeps only a view of it, so a temporary
    // passed to the Parser would be gone before Parse reads it.
    const std::string trimmed = TrimLine(line);
    Parser parser(trimmed, error);
    return parser.Parse();
}

// Forms that share their words are listed separately, in table order, so "click" appears four
// times.
std::vector<CommandForm> CommandForms() {
    std::vector<CommandForm> forms;
    forms.reserve(std::size(Rows));
    for (const Row& row : Rows) {
        // Copies three views, not the text. They point at the string literals in the table, which
        // last as long as the program, so the caller may keep them.
        forms.push_back(row.form);
    }
    return forms;
}

std::vector<ScriptLine> ReadScript(std::istream& in) {
    std::vector<ScriptLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counts before the line is judged, so the numbers agree with the script as an editor
        // shows it: a comment, an empty line and "frames 2" give one entry, numbered 3.
        ++number;
        if (!IsBlankOrComment(text)) {
            lines.push_back({number, TrimLine(text)});
        }
    }
    return lines;
}

}  // namespace Larkspur::Platform::Console
