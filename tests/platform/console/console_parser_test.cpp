/*
 * Checks how the console turns text into commands, without a scene: single lines go through
 * ParseCommand, and a whole script goes through ReadScript, which drops comments and blanks and
 * numbers what is left. Lines that must be accepted pass through Parsed, and the tests then look
 * at the kind or at the fields that line fills in. Lines that must be refused call ParseCommand
 * directly and are matched on a part of the message. The rows of the tables don't depend on each
 * other, so one can be added or moved freely.
 */
#include "platform/console/console_parser.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "platform/console/console_numbers.h"

namespace Larkspur::Platform::Console {
namespace {

using Kind = Command::Kind;

// Reports a refusal with EXPECT because ASSERT can't be used in a function that returns a value.
// After a refusal the test goes on with a default Command, so later mismatches for the same line
// may only follow from the first, which carries the parser's message.
Command Parsed(const std::string& line) {
    std::string error;
    auto command = ParseCommand(line, error);
    EXPECT_TRUE(command.has_value()) << line << ": " << error;
    return command.value_or(Command{});
}

// An accepted line and the kind it must give. Arguments aren't compared here, since the tests
// after the table read them.
struct KindCase {
    const char* line;
    Kind kind;
};

// A word and its opposite can share a kind: active and inactive both give ExpectActive, and the
// flag tells them apart. One word can also give several kinds by what follows it: click gives
// Click, ClickLink with "link 1", and ClickAt with "at 10 20.5". In the same way "expect
// notopened" gives ExpectOpened for a path but ExpectNotOpenedUrl for an https: or mailto:
// address.
TEST(ConsoleParser, EveryCommandOfTheConsoleParses) {
    // Rows with the same kind cover different forms of one command, such as a signed count or an
    // argument left out. The row with leading blanks and a tab shows that space around the words
    // doesn't matter.
    const KindCase cases[] = {
        {"frames 10", Kind::Frames},
        {"wait 1.5", Kind::Wait},
        {"click MainMenuView.modsButton", Kind::Click},
        {"click PrivacyScreenView.text link 1", Kind::ClickLink},
        {"scroll ModSelectScrollView 3", Kind::Scroll},
        {"scroll ModSelectScrollView -3", Kind::Scroll},
        {"key escape", Kind::Key},
        {"key shift+left", Kind::Key},
        {"key ctrl+v", Kind::Key},
        {"type ModFinder.searchField sky", Kind::Type},
        {"type composing ModFinder.searchField きょう", Kind::Type},
        {"expect count ModFinder 3", Kind::ExpectCount},
        {"expect focus ModFinder.searchField", Kind::ExpectFocus},
        {"pause", Kind::Pause},
        {"resume", Kind::Resume},
        {"clock +30", Kind::Clock},
        {"clock -3600", Kind::Clock},
        {"random 0 0.5 1", Kind::Random},
        {"expect active MainMenuView", Kind::ExpectActive},
        {"expect inactive /Canvas/Popup", Kind::ExpectActive},
        {"expect text MainMenuView.title Hello there", Kind::ExpectText},
        {"expect interactable InstallScreenView.autoButton", Kind::ExpectInteractable},
        {"expect notinteractable InstallScreenView.autoButton", Kind::ExpectInteractable},
        {"expect log LOAD INTER", Kind::ExpectLog},
        {"expect nolog CALT -> ", Kind::ExpectLog},
        {"expect logcount 2 LOAD INTER", Kind::ExpectLogCount},
        {"expect toggle SoundButton on", Kind::ExpectToggle},
        {"expect scroll ModSelectScrollView between", Kind::ExpectScroll},
        {"expect url https://example.org/privacy?lang=de", Kind::ExpectUrl},
        {"expect nourl", Kind::ExpectNoUrl},
        {"expect notopened addons/*", Kind::ExpectOpened},
        {"expect nopref locale", Kind::ExpectNoPref},
        {"expect banner shown", Kind::ExpectBanner},
        {"expect banner hidden", Kind::ExpectBanner},
        {"expect ad rewarded", Kind::ExpectAd},
        {"expect noad", Kind::ExpectNoAd},
        {"expect file addons/*.mcaddon", Kind::ExpectFile},
        {"expect nofile downloads/?.zip", Kind::ExpectFile},
        {"expect pref soundLv 0.5", Kind::ExpectPref},
        {"expect opened addons/larkspur_garden_snail.mcaddon", Kind::ExpectOpened},
        {"ads init off", Kind::AdsInit},
        {"ads initdelay 2", Kind::AdsInitDelay},
        {"ads latency 0.25", Kind::AdsLatency},
        {"ads fill all off", Kind::AdsFill},
        {"ads displayfail interstitial on", Kind::AdsDisplayFail},
        {"ads close", Kind::AdsClose},
        {"ads reward", Kind::AdsReward},
        {"game installed off", Kind::GameInstalled},
        {"plugin hold", Kind::PluginHold},
        {"plugin release", Kind::PluginRelease},
        {"plugin fail disk full", Kind::PluginFail},
        {"review infofail on", Kind::ReviewInfoFail},
        {"review launchfail off", Kind::ReviewLaunchFail},
        {"screenshot out/menu.png", Kind::Screenshot},
        {"dump", Kind::Dump},
        {"  \tframes   3  ", Kind::Frames},
        {"click MainMenuView.modsButton force", Kind::Click},
        {"click PrivacyScreenView.text at 10 20.5", Kind::ClickAt},
        {"frame 2.5", Kind::Frame},
        {"expect sound click", Kind::ExpectSound},
        {"expect sound none", Kind::ExpectSound},
        {"expect color LoadingPoint #FFffFF80", Kind::ExpectColor},
        {"expect rect Bar -10 20 669.78 40", Kind::ExpectRect},
        {"expect fits /Canvas/Screens/Help", Kind::ExpectFits},
        {"expect sdkcalls banner show 1", Kind::ExpectSdkCalls},
        {"expect pages /Canvas/A /Canvas/B", Kind::ExpectPages},
        {"expect pages", Kind::ExpectPages},
        {"expect applymod addons/x.mcaddon First .mcaddon org.app.provider", Kind::ExpectApplyMod},
        {"expect notopened https://example.org/help", Kind::ExpectNotOpenedUrl},
        {"expect notopened mailto:team@example.org", Kind::ExpectNotOpenedUrl},
        {"together", Kind::Together},
        {"end", Kind::End},
        {"plugin early ok", Kind::PluginEarly},
        {"plugin early disk full", Kind::PluginEarly},
        {"fault write 2 ENOSPC", Kind::Fault},
        {"pictures wait", Kind::PicturesWait},
        {"expect pictures 4 0", Kind::ExpectPictures},
        {"expect picture ModSelectScrollViewItem[8].picture cache/pictures/*.png",
         Kind::ExpectPicture},
    };
    // A line that is refused fails inside Parsed first, with the parser's message. The line is
    // added here as well, because the kinds alone wouldn't tell which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(Parsed(c.line).kind, c.kind) << c.line;
    }
}

TEST(ConsoleParser, TextIsTheRestOfTheLineWithoutTrailingSpaces) {
    // The three spaces after the target only separate it from the text and are dropped, and so are
    // those at the end. The two spaces between the words belong to the text and must survive, so
    // the text can't be rebuilt from split words.
    const Command text = Parsed("expect text MainMenuView.title   Two  words   ");
    EXPECT_EQ(text.target->text, "MainMenuView.title");
    EXPECT_EQ(text.text, "Two  words");
    // An expected text may be left out and is then empty, which lets a script check for an empty
    // label. "expect log" differs: it refuses a line with nothing to look for.
    EXPECT_EQ(Parsed("expect text MainMenuView.title").text, "");
    EXPECT_EQ(Parsed("expect log CALT -> 3 # not a comment").text, "CALT -> 3 # not a comment");
    // The carriage return of a line with Windows line ends counts as trailing space, so it doesn't
    // become part of the message.
    EXPECT_EQ(Parsed("plugin fail Disk is full\r").text, "Disk is full");
    // A URL is also the rest of the line, so a space in it neither cuts it short nor counts as an
    // unexpected word.
    EXPECT_EQ(Parsed("expect url https://example.org/a b").text, "https://example.org/a b");
    const Command pref = Parsed("expect pref locale pt-BR");
    EXPECT_EQ(pref.key, "locale");
    EXPECT_EQ(pref.text, "pt-BR");
}

TEST(ConsoleParser, ArgumentsAreReadExactly) {
    // Zero is a valid count. The upper limit of 1000000 is checked in the table of malformed
    // lines.
    EXPECT_EQ(Parsed("frames 0").count, 0);
    // The sign is kept in the value. It is also required: "clock 5" is refused, so a script has to
    // say which way the clock moves.
    EXPECT_DOUBLE_EQ(Parsed("clock -2.5").seconds, -2.5);
    EXPECT_DOUBLE_EQ(Parsed("ads initdelay 0.5").seconds, 0.5);
    // Both ends of the range 0 to 1 are accepted, while -0.1 and 1.5 are refused. These three
    // values are exact as floats, so comparing the whole vector is reliable.
    EXPECT_EQ(Parsed("random 0 0.25 1").values, (std::vector<float>{0, 0.25f, 1}));
    // The flag is true for the plain word and false for its negated form, so code that runs the
    // command must read it along with the kind.
    EXPECT_TRUE(Parsed("expect active X").flag);
    EXPECT_FALSE(Parsed("expect inactive X").flag);
    EXPECT_FALSE(Parsed("expect nolog x").flag);
    // The word all becomes a list of the four formats, and a single name a list of one, so the
    // code that uses the list needs no special case for all.
    EXPECT_EQ(Parsed("ads fill all on").formats.size(), 4u);
    EXPECT_EQ(Parsed("ads fill banner off").formats,
              std::vector<Engine::AdFormat>{Engine::AdFormat::Banner});
    // Here the list holds one format. This command takes neither banner nor all, as the malformed
    // lines show.
    EXPECT_EQ(Parsed("expect ad appopen").formats,
              std::vector<Engine::AdFormat>{Engine::AdFormat::AppOpen});
}

TEST(ConsoleParser, NewWordsReadTheirArgumentsExactly) {
    // Links are counted from 0, so 2 means the third link. Whether the text has that many can't be
    // known while parsing.
    const Command link = Parsed("click HelpScreenView.text link 2");
    EXPECT_EQ(link.target->text, "HelpScreenView.text");
    EXPECT_EQ(link.count, 2);
    EXPECT_EQ(Parsed("scroll List 4").count, 4);
    // A plus sign is allowed but not needed here, unlike for clock, so "4" and "+4" give the same
    // count.
    EXPECT_EQ(Parsed("scroll List +4").count, 4);
    EXPECT_EQ(Parsed("scroll List -12").count, -12);
    // Only the first number is the count, and everything after it is the text, so the 5 at the end
    // stays in the text. A count of zero is valid.
    const Command count = Parsed("expect logcount 0 CALT -> 5");
    EXPECT_EQ(count.count, 0);
    EXPECT_EQ(count.text, "CALT -> 5");
    EXPECT_TRUE(Parsed("expect toggle T on").flag);
    EXPECT_FALSE(Parsed("expect toggle T off").flag);
    EXPECT_EQ(Parsed("expect scroll L top").place, Command::Place::Top);
    EXPECT_EQ(Parsed("expect scroll L bottom").place, Command::Place::Bottom);
    EXPECT_EQ(Parsed("expect scroll L between").place, Command::Place::Between);
    EXPECT_TRUE(Parsed("expect opened addons/x").flag);
    EXPECT_FALSE(Parsed("expect notopened addons/x").flag);
    EXPECT_EQ(Parsed("expect nopref soundLv").key, "soundLv");
}

TEST(ConsoleParser, TheTestersWordsReadTheirArgumentsExactly) {
    // The same kind covers both forms of the click, and only the flag says that force was given.
    EXPECT_TRUE(Parsed("click B force").flag);
    EXPECT_FALSE(Parsed("click B").flag);
    // The two numbers are stored in the order X, Y. Fractions are accepted but a negative number
    // isn't.
    EXPECT_EQ(Parsed("click T at 10 20.5").values, (std::vector<float>{10, 20.5f}));
    // The argument is a length in seconds, not a number of frames, so it lands in seconds and may
    // have a fraction. It must be above 0 and at most 3600.
    EXPECT_DOUBLE_EQ(Parsed("frame 2.5").seconds, 2.5);
    EXPECT_TRUE(Parsed("expect sound click").flag);
    EXPECT_FALSE(Parsed("expect sound none").flag);
    // Each pair of hex digits is one channel from 0 to 255, in the order red, green, blue, alpha:
    // FF is 255, 00 is 0, 80 is 128 and 7f is 127. Upper and lower case digits mean the same.
    EXPECT_EQ(Parsed("expect color P #FF00807f").values, (std::vector<float>{255, 0, 128, 127}));
    // The position may be negative, but a negative width or height is refused. 669.78 has no exact
    // float form, so this holds only if the parser rounds to the same float as the literal does.
    EXPECT_EQ(Parsed("expect rect B -10 20 669.78 40").values,
              (std::vector<float>{-10, 20, 669.78f, 40}));
    // The three arguments go to three fields: the format to formats, the call to key and the
    // number to count.
    const Command calls = Parsed("expect sdkcalls interstitial load 3");
    EXPECT_EQ(calls.formats, std::vector<Engine::AdFormat>{Engine::AdFormat::Interstitial});
    EXPECT_EQ(calls.key, "load");
    EXPECT_EQ(calls.count, 3);
    EXPECT_EQ(Parsed("expect pages /A /B").words, (std::vector<std::string>{"/A", "/B"}));
    // Both whole numbers are stored in values, in the order written, although that vector holds
    // floats.
    EXPECT_EQ(Parsed("expect pictures 4 12").values, (std::vector<float>{4, 12}));
    // The first word is the target and the rest is the path, so a path with a space needs no
    // quotes.
    const Command picture = Parsed("expect picture I.picture art/online placeholder.png");
    EXPECT_EQ(picture.target->text, "I.picture");
    EXPECT_EQ(picture.text, "art/online placeholder.png");
    EXPECT_TRUE(Parsed("expect pages").words.empty()) << "an empty record";
    // The first word is the path and the last one the authority; whatever stands between them is
    // the save name, with its inner spaces kept. With only two words nothing is left between them,
    // so the name is empty, and with one word the line is refused.
    EXPECT_EQ(Parsed("expect applymod addons/x First  .mcaddon org.app.provider").words,
              (std::vector<std::string>{"addons/x", "First  .mcaddon", "org.app.provider"}));
    EXPECT_EQ(Parsed("expect applymod addons/x org.app.provider").words,
              (std::vector<std::string>{"addons/x", "", "org.app.provider"}))
        << "an empty save name";
    EXPECT_EQ(Parsed("expect notopened https://example.org/").text, "https://example.org/");
    // Exactly ok sets the flag. Other words are taken as the error text and leave the flag false.
    EXPECT_TRUE(Parsed("plugin early ok").flag);
    const Command early = Parsed("plugin early disk full");
    EXPECT_FALSE(early.flag);
    EXPECT_EQ(early.text, "disk full");
    // The count starts at 1 for the next call, and 0 is refused. Scripts write the error by name
    // because errno numbers can differ between platforms, and the parser turns the name into the
    // number.
    const Command fault = Parsed("fault rename 3 EACCES");
    EXPECT_EQ(fault.key, "rename");
    EXPECT_EQ(fault.count, 3);
    EXPECT_EQ(fault.errorNumber, EACCES);
}

TEST(ConsoleParser, ALineBreakInAnExpectedTextIsWrittenBackslashN) {
    // In a raw string the backslash and the n reach the parser as two characters, just as they
    // stand in a script file.
    EXPECT_EQ(Parsed(R"(expect text T First line\nSecond line)").text, "First line\nSecond line");
    // Two backslashes give one, and the n after them stays a letter. The result is the four
    // characters a, backslash, n, b, which is how a script asks for a real backslash before an n.
    EXPECT_EQ(Parsed(R"(expect text T a\\nb)").text, "a\\nb");
    // The line break made from the escape is kept, although space typed at the end of a line is
    // cut off.
    EXPECT_EQ(Parsed(R"(expect text T \n)").text, "\n");
    // Elsewhere a backslash is an ordinary character.
    EXPECT_EQ(Parsed(R"(expect log a\nb)").text, R"(a\nb)");
}

// The seconds are kept as text because the test is about how the written decimal is read. A double
// here would already have been rounded.
struct FramesCase {
    const char* seconds;
    std::int64_t frames;
};

TEST(ConsoleParser, WaitRunsCeilOfSecondsTimesSixtyFrames) {
    // 0.1, 0.35 and 2.05 seconds are exactly 6, 21 and 123 frames, and a product that came out
    // slightly too high would be rounded up to one more. 0.0167 * 60 = 1.002 needs a second frame,
    // while 0.0166666 * 60 = 0.999996 fits in one. 16666.66 * 60 = 999999.6 rounds up to the limit
    // of 1000000.
    const FramesCase cases[] = {
        {"0", 0},      {"1", 60},     {"0.1", 6},    {"0.5", 30},      {"1.5", 90},
        {"0.01", 1},   {"0.0167", 2}, {".25", 15},   {"6.", 360},      {"0.016", 1},
        {"100", 6000}, {"0.35", 21},  {"2.05", 123}, {"0.0166666", 1}, {"16666.66", 1000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parsed(std::string("wait ") + c.seconds).count, c.frames) << c.seconds;
    }
}

// A line that must be refused. Only a part of the message is compared, so the wording around it
// can change without breaking the row.
struct ErrorCase {
    const char* line;
    const char* error;  // a part of the message
};

// A message quotes the word it stumbled over, or says "nothing" where the line ended too early. A
// word too many is refused rather than ignored, so "frames 10 20" can't quietly run ten frames.
TEST(ConsoleParser, MalformedLinesSayWhatTheyFoundInstead) {
    // The limit for wait is named in whole seconds but applies to the frames: 16666.67 * 60 =
    // 1000000.2 would round up to 1000001, so it is refused while 16666.66 passes. Which SDK calls
    // are allowed depends on the format, so load is refused for a banner and hide for a rewarded
    // ad. Paths must stay inside the data folder, so absolute ones and those that climb out with
    // ".." are refused.
    const ErrorCase cases[] = {
        {"clik Button", "unknown command 'clik'"},
        {"frames", "expected a whole number of frames, found nothing"},
        {"frames 2.5", "found '2.5'"},
        {"frames -1", "found '-1'"},
        {"frames 10 20", "unexpected '20'"},
        {"wait soon", "found 'soon'"},
        {"wait 1e3", "found '1e3'"},
        {"wait -1", "found '-1'"},
        {"wait 1..5", "found '1..5'"},
        {"wait .", "found '.'"},
        {"frames 99999999999999999",
         "expected at most 1000000 frames in one command, found '99999999999999999'"},
        {"frames 1000001", "found '1000001'"},
        {"wait 99999999999999999",
         "expected at most 16666 seconds (1000000 frames), found '99999999999999999'"},
        {"wait 16666.67", "found '16666.67'"},
        {"ads latency 20000", "found '20000'"},
        {"click", "expected a target, found nothing"},
        {"click 3Button", "malformed target '3Button'"},
        {"click Button[x]", "an index must be a whole number"},
        {"click Button[-1]", "an index must be a whole number"},
        {"click Button.", "a field name must follow '.'"},
        {"click Button#x", "unexpected '#'"},
        {"click //Canvas", "a name after every '/'"},
        {"click A B", "unexpected 'B'"},
        {"key f5", "unknown key 'f5'"},
        {"pause now", "unexpected 'now'"},
        {"clock 5", "expected +SECONDS or -SECONDS, found '5'"},
        {"clock +", "found '+'"},
        {"random", "at least one value"},
        {"random 0.5 1.5", "found '1.5'"},
        {"random -0.1", "found '-0.1'"},
        {"expect", "unknown expectation nothing"},
        {"expect visible X", "unknown expectation 'visible'"},
        {"expect log", "expected a text to look for, found nothing"},
        {"expect banner up", "expected shown or hidden, found 'up'"},
        {"expect ad banner", "expected interstitial, rewarded or appopen, found 'banner'"},
        {"expect ad all", "found 'all'"},
        {"expect noad rewarded", "unexpected 'rewarded'"},
        {"expect file", "expected a path relative to the data folder"},
        {"expect file /etc/passwd", "is absolute"},
        {"expect opened ../elsewhere/x", "climbs out of the data folder"},
        {"expect pref", "expected a preference key and a value"},
        {"expect pref soundLv", "expected a value for 'soundLv'"},
        {"ads", "unknown ads command nothing"},
        {"ads init maybe", "expected on or off, found 'maybe'"},
        {"ads fill popup on", "found 'popup'"},
        {"ads fill rewarded", "expected on or off, found nothing"},
        {"ads latency fast", "found 'fast'"},
        {"game on", "expected game installed on|off"},
        {"game installed", "expected on or off"},
        {"plugin fail", "expected an error text"},
        {"plugin stop", "unknown plugin command 'stop'"},
        {"review fail on", "unknown review command 'fail'"},
        {"screenshot", "expected a file name"},
        {"dump all", "unexpected 'all'"},
        {"click T link", "expected the index of a link (0 for the first), found nothing"},
        {"click T link -1", "found '-1'"},
        {"click T link 1 2", "unexpected '2'"},
        {"click T twice", "unexpected 'twice' after the target"},
        {"scroll T",
         "expected a whole number of wheel notches up to 100000, like 3 or -3, "
         "found nothing"},
        {"scroll T -100001", "found '-100001'"},
        {"scroll T 1.5", "found '1.5'"},
        {"scroll T --1", "found '--1'"},
        {"scroll", "expected a target, found nothing"},
        {"expect logcount x CALT", "expected a whole number of lines, found 'x'"},
        {"expect logcount 2", "expected a text to look for, found nothing"},
        {"expect toggle T", "expected on or off, found nothing"},
        {"expect toggle T yes", "found 'yes'"},
        {"expect scroll T middle", "expected top, bottom or between, found 'middle'"},
        {"expect url", "expected a URL, found nothing"},
        {"expect nourl now", "unexpected 'now'"},
        {"expect notopened /etc/passwd", "is absolute"},
        {"expect nopref", "expected a preference key, found nothing"},
        {"expect nopref a b", "unexpected 'b'"},
        {R"(expect text T a\tb)", R"(found '\t')"},
        {R"(expect text T trailing\)", R"(found '\')"},
        {"click B at 10", "expected a point X Y"},
        {"click B at -1 5", "found '-1'"},
        {"click B forced", "unexpected 'forced' after the target"},
        {"click B force now", "unexpected 'now'"},
        {"frame 0", "above 0 and up to 3600, found '0'"},
        {"frame 3601", "found '3601'"},
        {"expect sound beep", "expected click or none, found 'beep'"},
        {"expect color P #FFFFFF", "expected a colour #RRGGBBAA"},
        {"expect color P #GGFFFFFF", "found '#GGFFFFFF'"},
        {"expect rect B 0 0 -5 5", "width and height"},
        {"expect pictures 4", "a whole number of pictures waiting, found nothing"},
        {"expect pictures 4 0.5", "found '0.5'"},
        {"expect picture I", "expected a picture's path, found nothing"},
        {"expect sdkcalls all show 1", "expected banner, interstitial, rewarded or appopen"},
        {"expect sdkcalls banner load 1", "a call of the banner (create, color, show, hide)"},
        {"expect sdkcalls rewarded hide 1", "(load, ready, show), found 'hide'"},
        {"expect sdkcalls banner show many", "a whole number of calls"},
        {"expect applymod addons/x", "a save name (may be empty) and an authority"},
        {"expect applymod ../x a b", "climbs out of the data folder"},
        {"plugin early", "expected ok or an error text"},
        {"fault read 1 EIO", "expected open, write, fsync or rename, found 'read'"},
        {"fault write 0 EIO", "1 for the next"},
        {"fault write 1 ENOENT", "expected ENOSPC, EACCES or EIO, found 'ENOENT'"},
    };
    for (const auto& c : cases) {
        // A new string for each row keeps a message left by the row before from making this one
        // pass.
        std::string error;
        EXPECT_FALSE(ParseCommand(c.line, error).has_value()) << c.line;
        // The output shows the full message beside the wanted part, so a changed wording can be
        // told from a wrong reason.
        EXPECT_NE(error.find(c.error), std::string::npos)
            << c.line << "\n  message: " << error << "\n  wanted:  " << c.error;
    }
}

// Only a line that starts with '#' is a comment: one further in is part of a check.
TEST(ConsoleParser, ScriptsKeepLineNumbersAndSkipCommentsAndBlankLines) {
    // The input has seven lines: a comment, a blank, the frames command with a carriage return, an
    // indented comment, a lone tab, the wait command and the text check. Skipped lines are still
    // counted, so the numbers 3, 6 and 7 match what an editor shows.
    std::istringstream in(
        "# a comment\n\nframes 1\r\n   # indented comment\n\t\nwait 2  \n"
        "expect text Label Room #2\n");
    const auto lines = ReadScript(in);
    // This must be ASSERT: the lines below index into the vector, which would be undefined if it
    // were shorter.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].text, "frames 1");
    EXPECT_EQ(lines[1].number, 6);
    EXPECT_EQ(lines[1].text, "wait 2");
    EXPECT_EQ(lines[2].number, 7);
    EXPECT_EQ(lines[2].text, "expect text Label Room #2");
}

}  // namespace
}  // namespace Larkspur::Platform::Console
