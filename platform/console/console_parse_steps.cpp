/*
 * Parses the arguments of console commands, word by word, into the kind, target, numbers, flags
 * and text of the parser's command. Small steps such as TargetWord, Flag, Numbers and End return
 * false once Error has stored a message, so the command methods chain them and stop at the first
 * failure. A failed parse may leave command partly filled, so its fields mean something only after
 * a true result. Methods that take the rest of the line as text finish without End, because
 * nothing is left over to reject.
 */
#include "platform/console/console_parse_steps.h"

#include <cerrno>

#include "engine/core/hex.h"
#include "platform/console/console_key_names.h"
#include "platform/console/console_numbers.h"
#include "platform/sim/sim_ad_settings.h"
#include "platform/sim/sim_sdk_calls.h"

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

// An empty word becomes the bare word nothing, so a missing argument reads as "found nothing" and
// not as a pair of empty quotes.
std::string Quote(std::string_view word) {
    return word.empty() ? "nothing" : "'" + std::string(word) + "'";
}

// The constant false lets a caller store the message and fail in a single return statement.
bool Parser::Error(std::string text) {
    error = std::move(text);
    return false;
}

// Commands with a fixed number of words finish here, so a surplus word is an error and is not
// silently dropped.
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

// The text in what only shapes the message; the upper bound counts frames whatever the caller
// names. Zero passes, since only the upper end is checked.
bool Parser::Count(Kind kind, std::string_view what) {
    command.kind = kind;
    const std::string_view word = words.Next();
    const auto n = ParseCount(word);
    if (!n) {
        return Error("expected a whole number of " + std::string(what) + ", found " + Quote(word));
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
    // The bound is checked on the frames after rounding up: 16666 seconds make 999960 frames and
    // pass, 16667 make 1000020 and fail.
    if (s->FramesAt60() > MostFrames) {
        return Error("expected at most 16666 seconds (1000000 frames), found " + Quote(word));
    }
    command.seconds = s->Value();
    // Both forms are kept: 1.5 seconds also stores 90 frames, and 0.01 seconds rounds up from 0.6
    // to 1 frame.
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
    return TargetFrom(words.Next());
}

// Takes the word as an argument because Type has to look at a word before it knows whether that
// word is the target.
bool Parser::TargetFrom(std::string_view word) {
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

// Takes the rest of the line unsplit, so the text may hold spaces. It must therefore be the last
// step of a command, after the target, key or count has been read.
bool Parser::TextArgument(Kind kind, std::string_view what, bool allowEmpty) {
    command.kind = kind;
    command.text = std::string(words.Rest());
    if (command.text.empty() && !allowEmpty) {
        return Error("expected " + std::string(what) + ", found nothing");
    }
    return true;
}

bool Parser::PathArgument(Kind kind, bool flag) {
    // TextArgument refuses an empty text here, which CheckDataPath relies on.
    if (!TextArgument(kind, "a path relative to the data folder")) {
        return false;
    }
    command.flag = flag;
    return CheckDataPath(command.text);
}

// The path must not be empty, since front() on an empty string is undefined; the callers rule that
// out first.
bool Parser::CheckDataPath(const std::string& path) {
    if (path.front() == '/') {
        return Error("the path " + Quote(path) +
                     " is absolute; paths are relative to the data folder");
    }
    // Checks stay inside the data folder: a script never looks at a user's other files.
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        // Only a whole segment of two dots is refused: "a/../b" fails at its second segment, while
        // "a..b/c" passes. Without a slash, find gives npos and substr takes all that is left.
        if (rest.substr(0, slash) == "..") {
            return Error("the path " + Quote(path) + " climbs out of the data folder");
        }
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return true;
}

bool Parser::Key() {
    command.kind = Kind::Key;
    const std::string_view word = words.Next();
    const auto key = KeyNamed(word);
    if (!key) {
        return Error("unknown key " + Quote(word) + " (" + KeyNameList() + ")");
    }
    // The key travels as its enum value in count, so it has to be cast back to Engine::Key before
    // use.
    command.count = static_cast<std::int64_t>(*key);
    return End();
}

bool Parser::Type() {
    command.kind = Kind::Type;
    std::string_view word = words.Next();
    // As the first word, composing is read as the modifier and never as a target; the target is
    // then the word after it.
    if (word == "composing") {
        command.flag = true;
        word = words.Next();
    }
    if (!TargetFrom(word)) {
        return false;
    }
    // An empty composition ends the composing.
    return TextArgument(Kind::Type, "a text to type", command.flag);
}

bool Parser::ExpectCount() {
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

bool Parser::Clock() {
    command.kind = Kind::Clock;
    const std::string_view word = words.Next();
    // The sign is required, so "+5" and "-5" move the clock and a bare "5" is an error.
    const auto s = ParseSigned(word, true);
    if (!s) {
        return Error("expected +SECONDS or -SECONDS, found " + Quote(word));
    }
    command.seconds = *s;
    return End();
}

bool Parser::RandomValues() {
    command.kind = Kind::Random;
    // Values are appended in the order written. The loop runs until no words are left, which is
    // why End is not needed.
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
    // The size test refuses a word that stands for several formats and also guarantees an element
    // before front() is read. Banner is refused because it is not a full-screen format.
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
    // Unlike FullScreenFormat, this accepts several formats at once, and the one flag that follows
    // applies to the whole set.
    if (!formats) {
        return Error("expected banner, interstitial, rewarded, appopen or all, found " +
                     Quote(word));
    }
    command.formats = *formats;
    return Flag(words.Next()) && End();
}

// The kind starts as a plain click and is replaced once the word after the target shows another
// form: at makes it ClickAt, link makes it ClickLink. With force the kind stays and only the flag
// is set.
bool Parser::Click() {
    command.kind = Kind::Click;
    if (!TargetWord()) {
        return false;
    }
    if (words.AtEnd()) {
        return true;
    }
    const std::string_view word = words.Next();
    if (word == "force") {
        command.flag = true;
        return End();
    }
    if (word == "at") {
        command.kind = Kind::ClickAt;
        // The point is read unsigned, so "at 10 20" stores the values 10 and 20, and a negative
        // offset is an error.
        return Numbers(2, false,
                       "a point X Y in canvas units from the target's lower-left corner") &&
               End();
    }
    if (word != "link") {
        return Error("unexpected " + Quote(word) +
                     " after the target (click TARGET link N, at X Y or force?)");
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

// Appends to command.values without clearing it, so a caller can read one list in several calls
// with different sign rules, as ExpectRect does. On a failure the numbers already read stay in the
// list.
bool Parser::Numbers(std::size_t count, bool signedValues, std::string_view what) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view word = words.Next();
        std::optional<double> value;
        if (signedValues) {
            value = ParseSigned(word, false);
        } else if (const auto d = ParseDecimal(word)) {
            value = d->Value();
        }
        if (!value) {
            return Error("expected " + std::string(what) + ", found " + Quote(word));
        }
        command.values.push_back(static_cast<float>(*value));
    }
    return true;
}

bool Parser::FrameLength() {
    command.kind = Kind::Frame;
    const std::string_view word = words.Next();
    const auto s = ParseDecimal(word);
    // An hour is far beyond any frame a device survives, and keeps the clock's ticks exact.
    constexpr double LongestFrame = 3600;
    // Zero is refused and exactly 3600 is accepted. The test for a missing value comes first
    // because the others dereference it.
    if (!s || s->Value() <= 0 || s->Value() > LongestFrame) {
        return Error("expected the frame's length in seconds, above 0 and up to 3600, found " +
                     Quote(word));
    }
    command.seconds = s->Value();
    return End();
}

bool Parser::ExpectSound() {
    command.kind = Kind::ExpectSound;
    const std::string_view word = words.Next();
    if (word != "click" && word != "none") {
        return Error("expected click or none, found " + Quote(word));
    }
    command.flag = word == "click";
    return End();
}

bool Parser::ExpectColor() {
    command.kind = Kind::ExpectColor;
    if (!TargetWord()) {
        return false;
    }
    const std::string_view word = words.Next();
    // Nine characters are the # and eight hex digits, which decode to exactly four channels;
    // "#FFFFFF80" gives 255, 255, 255 and 128. The length is tested before front(), so an empty
    // word is never read.
    const auto channels =
        word.size() == 9 && word.front() == '#' ? Engine::DecodeHex(word.substr(1)) : std::nullopt;
    if (!channels) {
        return Error("expected a colour #RRGGBBAA, like #FFFFFF80, found " + Quote(word));
    }
    for (const std::uint8_t channel : *channels) {
        command.values.push_back(static_cast<float>(channel));
    }
    return End();
}

bool Parser::ExpectRect() {
    command.kind = Kind::ExpectRect;
    // The position may be negative but the size may not, hence two calls. Together they leave x,
    // y, width and height in values, the order Console::ExpectRect compares them in.
    if (!TargetWord() || !Numbers(2, true, "the rectangle's X and Y in canvas units") ||
        !Numbers(2, false, "the rectangle's width and height in canvas units")) {
        return false;
    }
    return End();
}

bool Parser::ExpectSdkCalls() {
    command.kind = Kind::ExpectSdkCalls;
    const std::string_view format = words.Next();
    const auto formats = ParseAdFormats(format);
    // Exactly one format is needed, because the names of the calls are looked up per format; a
    // banner is allowed here.
    if (!formats || formats->size() != 1) {
        return Error("expected banner, interstitial, rewarded or appopen, found " + Quote(format));
    }
    command.formats = *formats;
    command.key = std::string(words.Next());
    // The call is checked against the format just read, so a misspelt name fails while parsing and
    // the message can list the words that format knows.
    if (!SdkCallNamed(command.formats.front(), command.key)) {
        return Error("expected a call of the " + std::string(format) + " (" +
                     SdkCallWords(command.formats.front()) + "), found " + Quote(command.key));
    }
    const std::string_view word = words.Next();
    const auto n = ParseCount(word);
    if (!n) {
        return Error("expected a whole number of calls, found " + Quote(word));
    }
    command.count = *n;
    return End();
}

bool Parser::ExpectPages() {
    command.kind = Kind::ExpectPages;
    // No pages at all is valid and leaves the list empty.
    while (!words.AtEnd()) {
        command.words.emplace_back(words.Next());
    }
    return true;
}

bool Parser::ExpectApplyMod() {
    command.kind = Kind::ExpectApplyMod;
    const std::string_view path = words.Next();
    const std::string_view rest = words.Rest();
    // The save name may hold spaces ("First .mcaddon"); the authority never does.
    const std::size_t split = rest.find_last_of(" \t");
    // The last blank divides the two: "First .mcaddon example.files" gives the authority
    // "example.files" and the save name "First .mcaddon". With no blank the whole rest is the
    // authority and the save name stays empty.
    const std::string_view authority =
        split == std::string_view::npos ? rest : rest.substr(split + 1);
    std::string_view saveName = split == std::string_view::npos ? "" : rest.substr(0, split);
    // The split removes a single blank, so further ones before the authority would otherwise end
    // up in the save name.
    while (!saveName.empty() && IsSpace(saveName.back())) {
        saveName.remove_suffix(1);
    }
    if (path.empty() || authority.empty()) {
        return Error("expected a path, a save name (may be empty) and an authority, found " +
                     Quote(path));
    }
    if (!CheckDataPath(std::string(path))) {
        return false;
    }
    command.words = {std::string(path), std::string(saveName), std::string(authority)};
    return true;
}

bool Parser::ExpectNotOpened() {
    if (!TextArgument(Kind::ExpectOpened, "a path relative to the data folder, or a URL")) {
        return false;
    }
    // A relative path never starts with a scheme, and the URL opener opens nothing else.
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (command.text.starts_with(scheme)) {
            command.kind = Kind::ExpectNotOpenedUrl;
            return true;
        }
    }
    command.flag = false;
    return CheckDataPath(command.text);
}

bool Parser::PluginEarly() {
    command.kind = Kind::PluginEarly;
    command.text = std::string(words.Rest());
    if (command.text.empty()) {
        return Error("expected ok or an error text, found nothing");
    }
    // Only a rest that is exactly "ok" sets the flag; "ok then" counts as an error text. The text
    // is kept in both cases.
    command.flag = command.text == "ok";
    return true;
}

bool Parser::Fault() {
    command.kind = Kind::Fault;
    command.key = std::string(words.Next());
    if (command.key != "open" && command.key != "write" && command.key != "fsync" &&
        command.key != "rename") {
        return Error("expected open, write, fsync or rename, found " + Quote(command.key));
    }
    const std::string_view nth = words.Next();
    const auto n = ParseCount(nth);
    // A bound keeps the count meaningful: no run of the app makes a million such calls.
    constexpr std::int64_t Furthest = 1000000;
    // Counting starts at 1 for the next call, so 0 is refused along with a word that is no number.
    if (!n || *n < 1 || *n > Furthest) {
        return Error("expected which " + command.key +
                     " from now fails (1 for the next, up to 1000000), found " + Quote(nth));
    }
    command.count = *n;
    const std::string_view error = words.Next();
    if (error == "ENOSPC") {
        // The names map to the platform's own errno constants, so a script does not depend on
        // their numeric values.
        command.errorNumber = ENOSPC;
    } else if (error == "EACCES") {
        command.errorNumber = EACCES;
    } else if (error == "EIO") {
        command.errorNumber = EIO;
    } else {
        return Error("expected ENOSPC, EACCES or EIO, found " + Quote(error));
    }
    return End();
}

bool Parser::Scroll() {
    command.kind = Kind::Scroll;
    if (!TargetWord()) {
        return false;
    }
    const std::string_view word = words.Next();
    const bool negative = word.starts_with('-');
    // ParseCount takes digits only, so one leading sign is cut off first and put back below: "-3"
    // is parsed as 3 and stored as -3. A second sign, as in "+-3", is left in and fails.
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
    // Unescaping runs on the complete text, after the target has been split off, and a bad escape
    // fails the command.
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
    // The count comes before the text because TextArgument takes everything that is left.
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

// Does not check for the end of the line, so that ExpectPref can read the value after the key; the
// kind also chooses which message a missing key gets.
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
    // PrefKey has to succeed first: the message for a missing value quotes the key it stored.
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
        // The zero character takes the place of a missing next character, so a lone backslash at
        // the end of the text is reported as an error.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next != 'n' && next != '\\') {
            return Error(
                "a backslash in a text starts \\n (a line break) or \\\\ (a "
                "backslash), found " +
                Quote(text.substr(i, 2)));
        }
        out += next == 'n' ? '\n' : '\\';
        // Skips the second character of the pair so that it cannot start another escape: a doubled
        // backslash followed by n yields a backslash and an n, not a line break.
        ++i;
    }
    // The text is replaced only after the whole pass succeeds; on an error it keeps its escaped
    // form.
    text = std::move(out);
    return true;
}

bool Parser::ExpectPictures() {
    command.kind = Kind::ExpectPictures;
    // The order is fixed: the first value counts the pictures downloading, the second those
    // waiting, and both must be given.
    for (const char* what : {"downloading", "waiting"}) {
        const std::string_view word = words.Next();
        const auto n = ParseCount(word);
        if (!n) {
            return Error("expected a whole number of pictures " + std::string(what) + ", found " +
                         Quote(word));
        }
        command.values.push_back(static_cast<float>(*n));
    }
    return End();
}

}  // namespace Larkspur::Platform::Console
