/*
 * Gives each character the kind of line break that may follow it. libunibreak judges the whole
 * text first, then its answers are translated one by one, with newlines and Hangul overriding
 * them.
 */
#include "platform/desktop/line_breaks.h"

#include <linebreak.h>

#include <mutex>

namespace Larkspur::Platform::Desktop {
namespace {

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xD7B0 && c <= 0xD7FF);
}

}  // namespace

std::vector<Engine::LineBreak> FindLineBreaks(const std::u32string& text) {
    // libunibreak builds its lookup index once per process.
    static std::once_flag initialised;
    std::call_once(initialised, [] { init_linebreak(); });
    std::vector<Engine::LineBreak> breaks(text.size(), Engine::LineBreak::Never);
    if (text.empty()) {
        return breaks;
    }
    std::vector<char> rules(text.size());
    static_assert(sizeof(utf32_t) == sizeof(char32_t));
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), nullptr,
                         rules.data());
    // Stops before the last character, as the body reads text[i + 1]. For "a b\n" the result is
    // Never, Allowed, Never and, from the check after the loop, Mandatory.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == U'\n') {
            breaks[i] = Engine::LineBreak::Mandatory;
        } else if (rules[i] == LINEBREAK_ALLOWBREAK || rules[i] == LINEBREAK_MUSTBREAK) {
            // Both neighbours must be Hangul, so the break after a space between two words
            // remains.
            const bool insideKoreanWord = IsHangul(text[i]) && IsHangul(text[i + 1]);
            breaks[i] = insideKoreanWord ? Engine::LineBreak::Never : Engine::LineBreak::Allowed;
        }
    }
    if (text.back() == U'\n') {
        breaks.back() = Engine::LineBreak::Mandatory;
    }
    return breaks;
}

}  // namespace Larkspur::Platform::Desktop
