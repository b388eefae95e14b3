#pragma once

#include <cstdint>

namespace Larkspur::Core {

// How a manual install's saving ended, as the game plug-in reported it.
enum class SavingResult : std::int32_t { Successful = 0, Unsuccessful = 1, None = 2 };

}  // namespace Larkspur::Core
