#pragma once

#include "engine/text/text_folding.h"

namespace Larkspur::Platform::Text {

// Folds by Unicode's rules with utf8proc: compatibility normalization (NFKC: full-width
// Latin is Latin, "ﬁ" is "fi"), full case folding ("ß" is "ss", "ДЕРЕВО" is "дерево") and
// every combining mark removed ("Café" is "cafe"; in Hindi and Arabic the vowel signs go
// too, on both sides of a comparison alike). Turkish dotless ı folds to i as well, so "i"
// finds both Turkish i's (İ folds to i and a dot, which goes with the marks).
class UnicodeTextFolding final : public Engine::TextFolding {
public:
    [[nodiscard]] std::u32string Fold(std::string_view text) const override;
};

}  // namespace Larkspur::Platform::Text
