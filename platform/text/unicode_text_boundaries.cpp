/*
 * Finds where a UTF-32 text may be split: both methods return ascending indices that start at 0
 * and end with the text's length, so two neighbours enclose one piece. An empty text gives {0}
 * alone.
 */
#include "platform/text/unicode_text_boundaries.h"

#include <utf8proc.h>
#include <wordbreak.h>

#include <mutex>

namespace Larkspur::Platform::Text {

UnicodeTextBoundaries::UnicodeTextBoundaries() {
    // libunibreak's tables are set up once per process.
    static std::once_flag once;
    std::call_once(once, [] { init_wordbreak(); });
}

std::vector<int> UnicodeTextBoundaries::Graphemes(std::u32string_view text) const {
    std::vector<int> starts{0};
    // Carried from pair to pair, because some rules look further back than two characters: flags,
    // for one, pair up by the regional indicators before them.
    utf8proc_int32_t state = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(text[i - 1]),
                                             static_cast<utf8proc_int32_t>(text[i]), &state)) {
            starts.push_back(static_cast<int>(i));
        }
    }
    if (!text.empty()) {
        starts.push_back(static_cast<int>(text.size()));
    }
    return starts;
}

std::vector<int> UnicodeTextBoundaries::Words(std::u32string_view text) const {
    std::vector<int> bounds{0};
    if (text.empty()) {
        return bounds;
    }
    std::vector<char> breaks(text.size());
    // libunibreak reads UTF-32 as its own utf32_t, the same 32-bit code points.
    std::u32string copy(text);
    set_wordbreaks_utf32(reinterpret_cast<const utf32_t*>(copy.data()), copy.size(), nullptr,
                         breaks.data());
    // breaks[i] tells about the place after character i. The last one is left out, as the end is
    // added below.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (breaks[i] == WORDBREAK_BREAK) {
            bounds.push_back(static_cast<int>(i + 1));
        }
    }
    bounds.push_back(static_cast<int>(text.size()));
    return bounds;
}

}  // namespace Larkspur::Platform::Text
