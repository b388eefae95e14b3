#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/time/clock.h"

namespace Engine::Testing {

// A runtime on the virtual clock with a log capture, for tests that build a tiny scene, start
// it and step frames.
class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture() : runtime(clock), capture(runtime.GetLog()) {
        runtime.GetLog().SetEchoToStderr(false);
    }

    SceneObject& Root() { return runtime.Root(); }
    void Frames(int n) { runtime.RunFrames(n); }
    [[nodiscard]] std::int64_t Frame() const { return runtime.GetTime().FrameCount(); }

    VirtualClock clock;
    Runtime runtime;
    LogCapture capture;
};

}  // namespace Engine::Testing
