/*
 * Converts between seconds, nanoseconds and ticks, and measures real frames by the steady clock,
 * which system clock changes do not move.
 */
#include "engine/time/clock.h"

#include <cmath>

namespace Engine {

Ticks SecondsToTicks(double seconds) {
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(TicksPerSecond)));
}

double TicksToSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond);
}

namespace {
Ticks ToTicks(std::chrono::steady_clock::duration d) {
    // One second is 1,000,000,000 ns or 60,000,000 ticks, hence 6/100. Multiplying first keeps the
    // precision: 16,666,667 ns gives 1,000,000 ticks.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count() * 6 / 100;
}
}  // namespace

RealClock::RealClock() : start(std::chrono::steady_clock::now()), lastFrame(start) {}

Ticks RealClock::AdvanceFrame() {
    const auto now = std::chrono::steady_clock::now();
    // The time between construction and the first frame is left out of the deltas.
    const Ticks delta = first ? 0 : ToTicks(now - lastFrame);
    first = false;
    lastFrame = now;
    return delta;
}

Ticks RealClock::RealSinceStart() const {
    return ToTicks(std::chrono::steady_clock::now() - start);
}

WallSeconds RealClock::WallNow() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace Engine
