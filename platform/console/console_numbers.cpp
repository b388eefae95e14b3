/*
 * Turns the words of a console script into numbers, refusing a malformed word rather than reading
 * the part that fits. ParseSigned strips the sign and hands the rest to ParseDecimal, whose exact
 * digits and scale then give either a double or a frame count rounded up.
 */
#include "platform/console/console_numbers.h"

#include <cmath>

namespace Larkspur::Platform::Console {
namespace {

// 18 digits keep digits x 60 inside 64 bits.
constexpr int MaxDigits = 17;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::int64_t> ParseCount(std::string_view word) {
    // The length cap counts leading zeros too, and keeps the sum below from overflowing.
    if (word.empty() || word.size() > MaxDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : word) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

double Decimal::Value() const {
    return static_cast<double>(digits) / std::pow(10.0, scale);
}

std::int64_t Decimal::FramesAt60() const {
    std::int64_t divisor = 1;
    for (int i = 0; i < scale; ++i) {
        divisor *= 10;
    }
    // With at most 17 digits the product stays near 6.0e18, under the 64-bit limit of about
    // 9.2e18. 0.01 gives 60 / 100: quotient 0, remainder 60, so 1 frame.
    const std::int64_t scaled = digits * 60;
    return scaled / divisor + (scaled % divisor != 0 ? 1 : 0);
}

std::optional<Decimal> ParseDecimal(std::string_view word) {
    Decimal result;
    bool point = false;
    int digitCount = 0;
    for (char c : word) {
        if (c == '.') {
            if (point) {
                return std::nullopt;
            }
            point = true;
            continue;
        }
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        // Leading zeros do not count against the limit.
        if (result.digits != 0 || c != '0') {
            ++digitCount;
        }
        if (digitCount > MaxDigits) {
            return std::nullopt;
        }
        result.digits = result.digits * 10 + (c - '0');
        if (point) {
            ++result.scale;
        }
    }
    const bool hasDigit = word.find_first_of("0123456789") != std::string_view::npos;
    // The scale needs a limit of its own, because the zeros in 0.0005 escape digitCount and
    // FramesAt60 needs 10^scale to fit 64 bits.
    if (!hasDigit || result.scale > MaxDigits) {
        return std::nullopt;
    }
    return result;
}

std::optional<double> ParseSigned(std::string_view word, bool signRequired) {
    double sign = 1;
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        sign = word.front() == '-' ? -1 : 1;
        // A second sign, as in +-5, fails in ParseDecimal.
        word.remove_prefix(1);
    } else if (signRequired) {
        return std::nullopt;
    }
    const auto magnitude = ParseDecimal(word);
    if (!magnitude) {
        return std::nullopt;
    }
    return sign * magnitude->Value();
}

}  // namespace Larkspur::Platform::Console
