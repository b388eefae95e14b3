#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Larkspur::Platform::Desktop {

struct BidiLevels {
    std::vector<std::uint8_t> levels;           // per character; odd is right to left
    std::vector<std::uint8_t> paragraphLevels;  // per paragraph ended by '\n': 0 or 1
};

// The embedding levels of the Unicode bidirectional algorithm (UAX #9, FriBidi), each
// paragraph taking its direction from its first strong character (left to right when it has
// none), so an Arabic paragraph runs right to left with its numbers and Latin names left to
// right inside it. A '\n' takes its paragraph's level.
[[nodiscard]] BidiLevels ResolveBidiLevels(const std::u32string& text);

}  // namespace Larkspur::Platform::Desktop
