/*
 * Works on single code points without Unicode tables: Graphemes returns every offset, Words those
 * where IsWordCharacter changes between neighbours.
 */
#include "engine/text/text_boundaries.h"

namespace Engine {
namespace {

bool IsWordCharacter(char32_t c) {
    if (c <= U' ') {
        return false;
    }
    if (c < 0x80) {
        return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
               c == U'_';
    }
    return c != 0x3000 && c != 0xA0;  // the ideographic and the no-break space
}

}  // namespace

std::vector<int> CodePointBoundaries::Graphemes(std::u32string_view text) const {
    std::vector<int> starts;
    starts.reserve(text.size() + 1);
    for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
        starts.push_back(i);
    }
    return starts;
}

// "ab, c" gives {0, 2, 4, 5}: the comma and the space form one run.
std::vector<int> CodePointBoundaries::Words(std::u32string_view text) const {
    std::vector<int> bounds{0};
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (IsWordCharacter(text[i]) != IsWordCharacter(text[i - 1])) {
            bounds.push_back(static_cast<int>(i));
        }
    }
    // An empty text keeps its single 0 instead of getting a second one as its end.
    if (!text.empty()) {
        bounds.push_back(static_cast<int>(text.size()));
    }
    return bounds;
}

}  // namespace Engine
