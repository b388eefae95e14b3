#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Larkspur::Platform::Console {

// Numbers as scripts write them: plain decimals ("3", "0.5", ".25"), no exponent, no
// thousands separators, so a typo is an error and never a different number.

// A whole number of frames: digits only.
[[nodiscard]] std::optional<std::int64_t> ParseCount(std::string_view word);

// A non-negative decimal, kept exact as digits / 10^scale so that `wait` can round up without
// the error of a binary float (0.1 s is exactly 6 frames).
struct Decimal {
    std::int64_t digits = 0;  // all digits, the point removed
    int scale = 0;            // digits after the point

    [[nodiscard]] double Value() const;
    // ceil(value x 60): the frames a wait of this many seconds runs.
    [[nodiscard]] std::int64_t FramesAt60() const;
};
[[nodiscard]] std::optional<Decimal> ParseDecimal(std::string_view word);

// A decimal with an optional leading sign ("+5", "-0.5", "5").
[[nodiscard]] std::optional<double> ParseSigned(std::string_view word, bool signRequired);

}  // namespace Larkspur::Platform::Console
