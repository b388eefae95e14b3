#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

// Time is counted in ticks: a frame of the virtual clock is exactly 1,000,000 ticks, so
// waits compare whole numbers, never accumulated floats.
using Ticks = std::int64_t;
inline constexpr Ticks TicksPerSecond = 60'000'000;
inline constexpr Ticks TicksPerVirtualFrame = TicksPerSecond / 60;

[[nodiscard]] Ticks SecondsToTicks(double seconds);
[[nodiscard]] double TicksToSeconds(Ticks ticks);

// Wall-clock time as seconds since the Unix epoch, local reading.
using WallSeconds = double;

// The source of time for the frame loop: how much real time a frame took and what the local
// wall clock reads. Real in the window, virtual in tests and the console.
class Clock {
public:
    virtual ~Clock() = default;
    // Called once at the start of each frame; returns the real time elapsed since the
    // previous call (the first call returns 0 for the real clock, one frame for the virtual).
    [[nodiscard]] virtual Ticks AdvanceFrame() = 0;
    // Real time since the clock was made.
    [[nodiscard]] virtual Ticks RealSinceStart() const = 0;
    // The local wall clock.
    [[nodiscard]] virtual WallSeconds WallNow() const = 0;
    // Whether frames are exactly 1/60 s and the wall clock follows game time.
    [[nodiscard]] virtual bool IsVirtual() const = 0;
};

// Counts frames of exactly 1/60 s (but one LengthenNextFrame asks for). The wall clock starts at a
// fixed reading and moves with the frames; Shift moves it at once (a user changing the phone's
// clock). It starts at the epoch by default: the app only ever subtracts wall readings, and near
// zero a double keeps those differences exact to far below a frame (near today's date it would blur
// them in the seventh decimal, and "elapsed" log lines would show it).
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(WallSeconds wallStart = 0) : wallStart(wallStart) {}

    Ticks AdvanceFrame() override {
        const Ticks length = nextLength > 0 ? nextLength : TicksPerVirtualFrame;
        nextLength = 0;
        elapsed += length;
        return length;
    }
    Ticks RealSinceStart() const override { return elapsed; }
    WallSeconds WallNow() const override { return wallStart + wallShift + TicksToSeconds(elapsed); }
    bool IsVirtual() const override { return true; }

    void ShiftWall(double seconds) { wallShift += seconds; }
    // The next frame lasts `length` instead of 1/60 s (a device that stalled); the frames
    // after it are of 1/60 s again. Lengths of zero or below are ignored.
    void LengthenNextFrame(Ticks length) { nextLength = length; }

private:
    WallSeconds wallStart;
    double wallShift = 0;
    Ticks elapsed = 0;
    Ticks nextLength = 0;
};

// The steady clock for real time, the system clock for the wall.
class RealClock final : public Clock {
public:
    RealClock();
    Ticks AdvanceFrame() override;
    Ticks RealSinceStart() const override;
    WallSeconds WallNow() const override;
    bool IsVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastFrame;
    bool first = true;
};

}  // namespace Engine
