/*
 * Cuts the text at each '\n', has FriBidi resolve every non-empty paragraph on its own, and writes
 * the levels back at the paragraph's offset, so indexes match the whole text.
 */
#include "platform/desktop/bidi_levels.h"

#include <fribidi.h>

namespace Larkspur::Platform::Desktop {

BidiLevels ResolveBidiLevels(const std::u32string& text) {
    BidiLevels result;
    // A paragraph keeps these zeros, left to right, when FriBidi reports failure by returning 0.
    result.levels.assign(text.size(), 0);
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    // The cast below reads the text in place as FriBidiChar, which needs equal sizes.
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    std::size_t start = 0;
    // The `<=` gives an empty last paragraph its entry: "a\n" yields two paragraph levels, and
    // empty text yields one.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) {
            end = text.size();
        }
        const auto length = static_cast<FriBidiStrIndex>(end - start);
        std::uint8_t paragraphLevel = 0;
        if (length > 0) {
            const auto* characters = reinterpret_cast<const FriBidiChar*>(text.data() + start);
            types.resize(static_cast<std::size_t>(length));
            brackets.resize(static_cast<std::size_t>(length));
            levels.resize(static_cast<std::size_t>(length));
            fribidi_get_bidi_types(characters, length, types.data());
            fribidi_get_bracket_types(characters, length, types.data(), brackets.data());
            // Neutral on input; the call replaces it with the direction it resolved.
            FriBidiParType direction = FRIBIDI_PAR_ON;
            if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length,
                                                    &direction, levels.data()) != 0) {
                paragraphLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
                for (std::size_t i = 0; i < levels.size(); ++i) {
                    result.levels[start + i] = static_cast<std::uint8_t>(levels[i]);
                }
            }
        }
        result.paragraphLevels.push_back(paragraphLevel);
        // The last paragraph ends at text.size(), where there is no '\n' to give a level.
        if (end < text.size()) {
            result.levels[end] = paragraphLevel;
        }
        start = end + 1;
    }
    return result;
}

}  // namespace Larkspur::Platform::Desktop
