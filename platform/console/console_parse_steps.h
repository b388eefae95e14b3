#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console/console_command.h"

// The steps the console's command table is made of (see console_parser.cpp): each reads the
// words of a line after its command's own, fills the command, and on failure says what it
// found instead.
namespace Larkspur::Platform::Console {

[[nodiscard]] bool IsSpace(char c);
// A word as messages show it: quoted, or "nothing".
[[nodiscard]] std::string Quote(std::string_view word);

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

// One line being parsed: the words still to read and the command read so far.
class Parser {
public:
    using Kind = Command::Kind;

    Parser(std::string_view line, std::string& error) : words(line), error(error) {}

    // Finds the line's row in the command table and runs its step (console_parser.cpp).
    std::optional<Command> Parse();

    bool Error(std::string text);
    bool End();
    bool Bare(Kind kind);
    bool Count(Kind kind, std::string_view what = "frames");
    bool Seconds(Kind kind, std::string_view what);
    bool Flag(std::string_view word);
    bool FlagCommand(Kind kind);
    bool TargetWord();
    bool TargetFrom(std::string_view word);
    bool WithTarget(Kind kind, bool flag = false);
    bool TextArgument(Kind kind, std::string_view what, bool allowEmpty = false);
    bool PathArgument(Kind kind, bool flag);
    // A path relative to the data folder that stays inside it.
    bool CheckDataPath(const std::string& path);
    // `count` numbers (signed ones or not) into command.values.
    bool Numbers(std::size_t count, bool signedValues, std::string_view what);
    bool Key();
    // `type TARGET TEXT` commits TEXT; `type composing TARGET TEXT` shows it as the input
    // method's composition.
    bool Type();
    bool ExpectCount();
    bool Clock();
    bool RandomValues();
    bool FullScreenFormat(Kind kind);
    bool FormatAndFlag(Kind kind);
    // `click TARGET`, `click TARGET force`, `click TARGET link N` or `click TARGET at X Y`.
    bool Click();
    bool FrameLength();
    bool ExpectSound();
    bool ExpectColor();
    bool ExpectRect();
    bool ExpectSdkCalls();
    bool ExpectPages();
    bool ExpectApplyMod();
    // `expect notopened PATH` or `expect notopened URL`, told apart by the URL's scheme.
    bool ExpectNotOpened();
    bool PluginEarly();
    bool Fault();
    bool Scroll();
    bool ExpectText();
    bool ExpectLogCount();
    bool ExpectBanner();
    bool PrefKey(Kind kind);
    bool ExpectPref();
    bool ExpectToggle();
    bool ExpectScroll();
    bool ExpectPictures();

    Words words;
    std::string& error;
    Command command;

private:
    // "\n" in a script's text stands for a line break, "\\" for a backslash; a backslash
    // before anything else is an error, so that a later escape can never change what an
    // existing script means.
    bool UnescapeLineBreaks(std::string& text);
};

}  // namespace Larkspur::Platform::Console
