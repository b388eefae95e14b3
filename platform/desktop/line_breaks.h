#pragma once

#include <string>
#include <vector>

#include "engine/ui/shaped_text.h"

namespace Larkspur::Platform::Desktop {

// Where lines may end in `text`, by the Unicode line-breaking rules (UAX #14, libunibreak):
// after spaces, between Chinese and Japanese characters, never before closing punctuation.
// Tailored as Korean is written: Hangul words wrap at spaces, never between their syllables.
// Only '\n' is a mandatory break (the markup's one line break); the other hard breaks of the
// rules are allowed breaks, and the end of the text is none.
[[nodiscard]] std::vector<Engine::LineBreak> FindLineBreaks(const std::u32string& text);

}  // namespace Larkspur::Platform::Desktop
