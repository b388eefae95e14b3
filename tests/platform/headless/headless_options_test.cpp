/*
 * Feeds argument lists to ParseOptions and checks the settings that come back, or the reason given
 * when there are none. The cases cover both ways of writing a value, the rule that a later option
 * overrides an earlier one, and the text of WriteHelp.
 */
#include "platform/headless/headless_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Larkspur::Platform {
namespace {

// Gives the braced lists in the tests a concrete vector to become before ParseOptions receives
// them.
std::optional<HeadlessOptions> Parse(std::vector<std::string> args, std::string& error) {
    return ParseOptions(args, error);
}

constexpr std::size_t Index(Engine::AdFormat format) {
    return static_cast<std::size_t>(Engine::AdFormatIndex(format));
}

TEST(HeadlessOptions, EveryOptionIsRead) {
    std::string error;
    // Values come both as the next argument and after an equals sign; in "--ads-fill=rewarded=on"
    // only the first sign ends the option's name. The plain "off" before it covers all the
    // formats, and the later form then changes rewarded alone, so swapping the two would lose the
    // exception.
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
                                "--log"},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->script, "run.larkspur");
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
}

TEST(HeadlessOptions, DefaultsLeaveEverySettingToTheBackends) {
    std::string error;
    const auto options = Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    // The script is an optional string, so this passes only when no value was given; an empty
    // script name would count as set.
    EXPECT_FALSE(options->script);
    EXPECT_FALSE(options->dataDir) << "a fresh temporary folder";
    EXPECT_FALSE(options->adsInit);
    for (const auto& fill : options->adsFill) {
        EXPECT_FALSE(fill);
    }
}

TEST(HeadlessOptions, GameInstalledAutoAsksTheDesktopAndTheLastOneCounts) {
    std::string error;
    // Each order is tried, because the later option must also undo the earlier one: "auto" drops
    // the "on", and in the second list "off" turns detection back off.
    auto options = Parse({"--game-installed", "on", "--game-installed=auto"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->detectGame);
    EXPECT_FALSE(options->gameInstalled);
    options = Parse({"--game-installed", "auto", "--game-installed", "off"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->detectGame);
    EXPECT_EQ(options->gameInstalled, false);
}

TEST(HeadlessOptions, BadArgumentsAreRefusedWithAReason) {
    // Each error is a fragment to be found in the message, not the whole of it. The value "-3"
    // starts with a dash yet is still taken as the seed's value and then refused, and "4x" shows
    // that leading digits are not enough.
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
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(HeadlessOptions, HelpListsEveryOption) {
    std::ostringstream out;
    // The help goes to a stream passed in, so the test can search it without capturing the
    // program's output.
    WriteHelp(out);
    for (const char* option :
         {"--headless", "--script", "--ads-init", "--ads-fill", "--game-installed", "--data-dir",
          "--downloads-dir", "--assets", "--seed", "--locale", "--help"}) {
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace Larkspur::Platform
