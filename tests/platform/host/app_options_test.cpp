/*
 * Checks how the command line becomes AppOptions, and that the help agrees with what the program
 * accepts. The first tests pass argument lists to ParseOptions and look at the fields or at the
 * reason for a refusal. The later ones take the text of WriteHelp and hold it against the option
 * names, the console's command forms and the scripts in the source tree. Each command form is
 * first turned into a concrete line by SampleLine and then given to the console's parser.
 */
#include "platform/host/app_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "platform/console/console_parser.h"

namespace Larkspur::Platform {
namespace {

// Takes the arguments by value so that a test can pass a braced list; an empty one stands for a
// start without arguments.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string& error) {
    return ParseOptions(args, error);
}

constexpr std::size_t Index(Engine::AdFormat format) {
    return static_cast<std::size_t>(Engine::AdFormatIndex(format));
}

TEST(AppOptions, EveryOptionIsRead) {
    std::string error;
    // Mixes both spellings, a value as the next argument and a value after "=". The order of the
    // two --ads-fill options matters: "off" sets every format, then "rewarded=on" changes one of
    // them. In that last argument only the first "=" ends the option's name.
    const auto options = Parse({"--headless",
                                "--script",
                                "run.larkspur",
                                "--ads-init",
                                "off",
                                "--ads-fill",
                                "off",
                                "--ads-fill=rewarded=on",
                                "--game-installed=off",
                                "--data-dir",
                                "/tmp/d",
                                "--downloads-dir",
                                "/tmp/dl",
                                "--assets",
                                "/opt/assets",
                                "--seed",
                                "42",
                                "--locale",
                                "de",
                                "--scale=1.5",
                                "--new-instance",
                                "--log"},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->script, "run.larkspur");
    // Compared with false, not tested with EXPECT_FALSE: an optional that holds false still counts
    // as true, so EXPECT_FALSE would ask whether the option was given at all.
    EXPECT_EQ(options->adsInit, false);
    EXPECT_EQ(options->adsFill[Index(Engine::AdFormat::Banner)], false);
    EXPECT_EQ(options->adsFill[Index(Engine::AdFormat::Interstitial)], false);
    EXPECT_EQ(options->adsFill[Index(Engine::AdFormat::Rewarded)], true);
    EXPECT_EQ(options->gameInstalled, false);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->downloadsDir, "/tmp/dl");
    EXPECT_EQ(options->assetsDir, "/opt/assets");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->locale, "de");
    EXPECT_TRUE(options->echoLog);
    EXPECT_EQ(options->scale, 1.5);
    EXPECT_TRUE(options->newInstance);
}

TEST(AppOptions, DefaultsLeaveEverySettingToTheBackends) {
    std::string error;
    const auto options = Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->script);
    EXPECT_FALSE(options->dataDir) << "a fresh temporary folder";
    EXPECT_FALSE(options->adsInit);
    // No value at all, which is different from false: nothing was said about any format.
    for (const auto& fill : options->adsFill) {
        EXPECT_FALSE(fill);
    }
}

TEST(AppOptions, GameInstalledAutoAsksTheDesktopAndTheLastOneCounts) {
    std::string error;
    // Each option given later has to undo the one before it. Here "auto" turns detection on and
    // also clears the "on" already stored; below, "off" stores its value and turns detection off
    // again.
    auto options = Parse({"--game-installed", "on", "--game-installed=auto"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->detectGame);
    EXPECT_FALSE(options->gameInstalled);
    options = Parse({"--game-installed", "auto", "--game-installed", "off"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->detectGame);
    EXPECT_EQ(options->gameInstalled, false);
}

TEST(AppOptions, BadArgumentsAreRefusedWithAReason) {
    // Each row has one fault and the part of the message that must name it. The "nan" row matters
    // because every ordering comparison with NaN is false, so a check that only asks whether the
    // value is below 0.25 or above 8 would let it pass.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--script"}, "--script needs a value"},
        {{"--ads-init", "yes"}, "--ads-init takes on or off, not 'yes'"},
        {{"--ads-fill", "popup=on"}, "--ads-fill takes on, off or FORMAT=on|off"},
        {{"--seed", "-3"}, "--seed takes a whole number, not '-3'"},
        {{"--seed=4x"}, "--seed takes a whole number, not '4x'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--game-installed", "maybe"}, "--game-installed takes on, off or auto, not 'maybe'"},
        {{"--scale", "0"}, "--scale takes a number from 0.25 to 8, not '0'"},
        {{"--scale=2x"}, "--scale takes a number from 0.25 to 8, not '2x'"},
        {{"--scale", "nan"}, "--scale takes a number from 0.25 to 8, not 'nan'"},
        {{"--version=2"}, "--version takes no value"},
    };
    for (const auto& c : cases) {
        // New for each row, so a message left by the row before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(AppOptions, HelpListsEveryOption) {
    std::ostringstream out;
    WriteHelp(out);
    // Listed by hand, so a new option is checked only once it is added here.
    for (const char* option :
         {"--headless", "--script", "--ads-init", "--ads-fill", "--game-installed", "--data-dir",
          "--downloads-dir", "--assets", "--seed", "--locale", "--scale", "--new-instance",
          "--help", "--version"}) {
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
    }
}

// A line for one form of a command as the help shows it, with its placeholders filled in.
std::string SampleLine(const Console::CommandForm& form) {
    // The keys are the pieces of a form between its spaces, brackets included. An optional
    // repeated value such as "[V ...]" comes apart into "[V" and "...]"; the first becomes 1 and
    // the second becomes nothing. A placeholder without an entry would stay in the line as it is
    // written.
    const std::map<std::string, std::string, std::less<>> samples = {
        {"TARGET", "MenuView.items[1]"},
        {"N", "2"},
        {"M", "3"},
        {"SECONDS", "1.5"},
        {"S", "0.5"},
        {"+S|-S", "+30"},
        {"V", "0.25"},
        {"[V", "1"},
        {"...]", ""},
        {"FORMAT", "rewarded"},
        {"PATH", "addons/*.mcpack"},
        {"KEY", "soundLv"},
        {"VALUE", "0.5"},
        {"URL", "https://example.org/"},
        {"TEXT", "a text"},
        {"FILE", "shot.png"},
        {"X", "10"},
        {"Y", "20"},
        {"W", "30.5"},
        {"H", "40"},
        {"#RRGGBBAA", "#FFFFFF80"},
        {"[PAGE", "/Canvas/Screens/Main"},
        {"CALL", "show"},
        {"SAVE", "First .mcaddon"},
        {"AUTHORITY", "org.larkspur.addons.provider"},
        {"OPERATION", "write"},
        {"ERRNO", "EIO"},
    };
    std::string line(form.words);
    std::istringstream words{std::string(form.arguments)};
    for (std::string word; words >> word;) {
        // Looked up whole before it is split at "|", so "+S|-S" becomes "+30" and not "+S". A word
        // not in the table is cut at the first "|": "on|off" gives "on", and a word without one is
        // kept whole, because substr then runs to its end.
        const auto sample = samples.find(word);
        // Choices (on|off, top|bottom|between) take their first; fixed words stay.
        const std::string filled =
            sample != samples.end() ? sample->second : word.substr(0, word.find('|'));
        // An empty sample adds no space either, so the line does not end in a blank.
        if (!filled.empty()) {
            line += " " + filled;
        }
    }
    return line;
}

TEST(AppOptions, EveryCommandTheHelpShowsParsesAsShown) {
    std::ostringstream help;
    WriteHelp(help);
    const auto forms = Console::CommandForms();
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(forms.size(), 40u);
    for (const Console::CommandForm& form : forms) {
        const std::string line = SampleLine(form);
        std::string error;
        EXPECT_TRUE(Console::ParseCommand(line, error)) << line << ": " << error;
        // The two spaces in front look for the command as an indented entry, so a mention after a
        // single space in a sentence is not enough.
        EXPECT_NE(help.str().find("  " + std::string(form.words)), std::string::npos) << form.words;
    }
}

TEST(AppOptions, TheHelpNamesOnlyScriptsThatExist) {
    std::ostringstream help;
    WriteHelp(help);
    const std::string text = help.str();
    int named = 0;
    // Steps from one mention to the next and counts them; starting one character further on keeps
    // it from finding the same one again.
    for (std::size_t at = text.find("tests/e2e/"); at != std::string::npos;
         at = text.find("tests/e2e/", at + 1), ++named) {
        // The path ends at the next space or line break. If it is the last thing in the text, the
        // length comes out larger than what is left and substr stops at the end.
        const std::string path = text.substr(at, text.find_first_of(" \n", at) - at);
        EXPECT_TRUE(path.ends_with(".larkspur")) << path;
        // Resolved against the source folder, so the result does not depend on where the test is
        // started.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(LARKSPUR_SOURCE_DIR) / path))
            << path;
    }
    // Without this, a help text that names no script would pass.
    EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace Larkspur::Platform
