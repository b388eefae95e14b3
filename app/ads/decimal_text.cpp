/*
 * Formats numbers with std::to_chars, whose output does not depend on the locale.
 */
#include "app/ads/decimal_text.h"

#include <array>
#include <charconv>

namespace Larkspur {

namespace {
template <class T>
std::string Shortest(T value) {
    // The shortest form of a double takes at most 24 characters, so the conversion always fits.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}
}  // namespace

std::string ShortestDecimal(double value) {
    return Shortest(value);
}
// Kept apart from the double version: 0.1f gives "0.1" here, but widened to double it would give
// "0.10000000149011612".
std::string ShortestDecimal(float value) {
    return Shortest(value);
}

}  // namespace Larkspur
