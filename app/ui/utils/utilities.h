#pragma once

#include "engine/random/random.h"

namespace Larkspur::UI::Utils {

// Small shared helpers of the screens and the ad code.
class Utilities {
public:
    // The chance test: draws a number uniformly in [0, 1], both ends possible, from the
    // app's random source, and passes when it is at most `chance`. A chance of 1 always
    // passes; a chance of 0 passes only on a draw of exactly 0. Exactly one draw per call.
    [[nodiscard]] static bool CheckChance(float chance, Engine::Random& random);
};

}  // namespace Larkspur::UI::Utils
