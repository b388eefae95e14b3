/*
 * Hands the chance test straight to the caller's random source.
 */
#include "app/ui/utils/utilities.h"

namespace Larkspur::UI::Utils {

bool Utilities::CheckChance(float chance, Engine::Random& random) {
    return random.Chance(chance);
}

}  // namespace Larkspur::UI::Utils
