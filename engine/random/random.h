#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace Engine {

// The app's random source: uniform draws in [0, 1], both ends possible. Seedable, and tests
// and the console can queue the exact values the next draws return. Backends draw from
// sources of their own, never from this one. Main thread only.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine(seed) {}

    [[nodiscard]] float Value();
    // The chance test: one draw, passing when it is at most `chance`. A chance of 1 always
    // passes; a chance of 0 passes only on a draw of exactly 0.
    [[nodiscard]] bool Chance(float chance) { return Value() <= chance; }
    void Seed(std::uint64_t seed) { engine.seed(seed); }
    void Queue(const std::vector<float>& values) {
        queued.insert(queued.end(), values.begin(), values.end());
    }

private:
    // Draws a whole number in [0, 2^24] and divides, so 0 and 1 are both reachable and every
    // value is exact in a float.
    static constexpr std::uint32_t Steps = 1u << 24;
    std::mt19937_64 engine;
    std::deque<float> queued;
};

}  // namespace Engine
