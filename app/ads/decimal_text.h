#pragma once

#include <string>

namespace Larkspur {

// The shortest decimal text that reads back as the same number ("5", "0.1", "2.1333334"),
// as the log lines of the ad code write their seconds.
[[nodiscard]] std::string ShortestDecimal(double value);
[[nodiscard]] std::string ShortestDecimal(float value);

}  // namespace Larkspur
