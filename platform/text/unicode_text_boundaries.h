#pragma once

#include "engine/text/text_boundaries.h"

namespace Larkspur::Platform::Text {

// Unicode's boundaries (UAX #29): extended grapheme clusters from utf8proc, words from
// libunibreak. Debian 12's libunibreak (1.1) predates its grapheme rules, and utf8proc, which
// the search already folds with, carries them for the same Unicode version as its tables.
class UnicodeTextBoundaries final : public Engine::TextBoundaries {
public:
    UnicodeTextBoundaries();

    [[nodiscard]] std::vector<int> Graphemes(std::u32string_view text) const override;
    [[nodiscard]] std::vector<int> Words(std::u32string_view text) const override;
};

}  // namespace Larkspur::Platform::Text
