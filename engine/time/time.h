#pragma once

#include <cstdint>

#include "engine/time/clock.h"

namespace Engine {

// The frame's view of time, updated in the first phase of every frame.
class Time {
public:
    explicit Time(Clock& clock) : clock(clock) {}

    // Scaled game time of the last frame, in seconds.
    [[nodiscard]] float DeltaTime() const { return static_cast<float>(TicksToSeconds(deltaTicks)); }
    // The same, in ticks: exact, for code that sums frame times and must not drift.
    [[nodiscard]] Ticks DeltaTicks() const { return deltaTicks; }
    // Game time since the first frame began, in seconds (scaled).
    [[nodiscard]] double GameTime() const { return TicksToSeconds(gameTicks); }
    [[nodiscard]] Ticks GameTicks() const { return gameTicks; }
    // Real time since start, unaffected by the time scale.
    [[nodiscard]] double RealtimeSinceStartup() const {
        return TicksToSeconds(clock.RealSinceStart());
    }
    [[nodiscard]] WallSeconds WallNow() const { return clock.WallNow(); }
    [[nodiscard]] std::int64_t FrameCount() const { return frameCount; }
    [[nodiscard]] float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    [[nodiscard]] Clock& GetClock() const { return clock; }

    // Phase 1 of a frame.
    void BeginFrame() {
        const Ticks real = clock.AdvanceFrame();
        deltaTicks =
            timeScale == 1.0f ? real : static_cast<Ticks>(static_cast<double>(real) * timeScale);
        gameTicks += deltaTicks;
        ++frameCount;
    }

private:
    Clock& clock;
    Ticks deltaTicks = 0;
    Ticks gameTicks = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
};

}  // namespace Engine
