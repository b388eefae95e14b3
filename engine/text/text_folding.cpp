/*
 * Decodes the UTF-8 first, then lowers A to Z by offset; all other code points stay as decoded.
 */
#include "engine/text/text_folding.h"

#include "engine/core/utf8.h"

namespace Engine {

std::u32string AsciiTextFolding::Fold(std::string_view text) const {
    std::u32string folded = DecodeUtf8(text);
    for (char32_t& c : folded) {
        if (c >= U'A' && c <= U'Z') {
            c = c - U'A' + U'a';
        }
    }
    return folded;
}

}  // namespace Engine
