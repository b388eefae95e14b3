#include "engine/random/random.h"

namespace Engine {

float Random::Value() {
    if (!queued.empty()) {
        const float v = queued.front();
        queued.pop_front();
        return v;
    }
    // Not std::uniform_int_distribution: its output differs between standard libraries, and
    // a seed should mean the same draws everywhere. Steps + 1 does not divide 2^64 evenly;
    // the bias is below 2^-39 and rejected anyway.
    constexpr std::uint64_t range = std::uint64_t{Steps} + 1;
    constexpr std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t draw = engine();
    while (draw >= limit) {
        draw = engine();
    }
    return static_cast<float>(draw % range) / static_cast<float>(Steps);
}

}  // namespace Engine
