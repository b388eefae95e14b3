#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace Engine::Testing {

// Test-case names for parametrized suites. GoogleTest accepts only [A-Za-z0-9_] there and
// otherwise prints the raw bytes of the case (pointers included), which change from build to
// build; these turn a case's own text or numbers into a stable name instead.
//
// Text reads as CamelCase words: letters and digits are kept, '_' is kept, a single space inside
// the text only starts a new word, and every other character is spelled out ("a/b" -> "ASlashB",
// "" -> "Empty", " a" -> "SpaceA", "-3" -> "Minus3", "UTF-8" -> "UTFDash8", "0.5" -> "0p5", "a\nb"
// -> "ANewlineB"), so names that differ in punctuation alone stay apart. Other control characters
// and bytes outside ASCII become their hex code ("\x7f" -> "X7F"); a run of more than eight equal
// characters other than digits is shortened to one and its count ("a" * 255 -> "Ax255").
[[nodiscard]] inline std::string ParamName(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isAlnum = [&](char c) {
        return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    const auto spelled = [&](std::size_t i) -> std::string {
        const char c = text[i];
        if (c == '.' && i > 0 && isDigit(text[i - 1]) && i + 1 < text.size() &&
            isDigit(text[i + 1])) {
            return "p";
        }
        // A sign: at the start, after punctuation, or in an exponent ("1e-04").
        const bool signPlace = i == 0 || !isAlnum(text[i - 1]) ||
                               (text[i - 1] == 'e' && i > 1 && isDigit(text[i - 2]));
        if (c == '-' && signPlace && i + 1 < text.size() && isDigit(text[i + 1])) {
            return "Minus";
        }
        static constexpr std::pair<char, std::string_view> words[] = {
            {'.', "Dot"},        {'-', "Dash"},    {' ', "Space"},       {'\n', "Newline"},
            {'\r', "Return"},    {'\t', "Tab"},    {'\0', "Nul"},        {'/', "Slash"},
            {'\\', "Backslash"}, {':', "Colon"},   {';', "Semicolon"},   {',', "Comma"},
            {'@', "At"},         {'?', "Query"},   {'=', "Eq"},          {'#', "Hash"},
            {'&', "Amp"},        {'%', "Percent"}, {'+', "Plus"},        {'*', "Star"},
            {'!', "Bang"},       {'~', "Tilde"},   {'$', "Dollar"},      {'^', "Caret"},
            {'|', "Pipe"},       {'<', "Lt"},      {'>', "Gt"},          {'(', "Paren"},
            {')', "Unparen"},    {'[', "Bracket"}, {']', "Unbracket"},   {'{', "Brace"},
            {'}', "Unbrace"},    {'"', "Quote"},   {'\'', "Apostrophe"}, {'`', "Backtick"}};
        for (const auto& [spelledChar, word] : words) {
            if (spelledChar == c) {
                return std::string(word);
            }
        }
        constexpr std::string_view hex = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        return std::string{'X', hex[byte >> 4], hex[byte & 0xF]};
    };

    if (text.empty()) {
        return "Empty";
    }
    std::string name;
    bool wordStart = true;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == text[i]) {
            ++run;
        }
        const char c = text[i];
        const std::size_t taken = run > 8 && !isDigit(c) ? run : 1;
        const bool wordBreak = c == ' ' && taken == 1 && i > 0 && i + 1 < text.size() &&
                               text[i - 1] != ' ' && text[i + 1] != ' ';
        if (wordBreak) {
            wordStart = true;
        } else if (isAlnum(c) || c == '_') {
            name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            wordStart = false;
        } else {
            name += spelled(i);
            wordStart = true;
        }
        if (taken > 1) {
            name += "x" + std::to_string(taken);
            wordStart = true;
        }
        i += taken;
    }
    return name;
}

// A number in its shortest exact form, spelled as above: 0.3f -> "0p3", -1 -> "Minus1".
template <typename T>
concept ParamNumber = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

template <ParamNumber Number>
[[nodiscard]] std::string ParamName(Number number) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number);
    return error == std::errc{} ? ParamName(std::string_view(text, end)) : "Unprintable";
}

}  // namespace Engine::Testing
