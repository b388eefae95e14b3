/*
 * Checks tweens by running whole frames and reading the value that their setters write. The
 * fixture's manager is bound to the runtime, so running frames is what moves its tweens; at 60
 * frames a second, the expected values are plain fractions of frame counts. Loops, delay, killing
 * and a failing setter are covered first, then the easing curves as pure functions, and last a
 * tween on an image.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/graphic_tweens.h"
#include "engine/ui/image.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

class TweenTest : public Testing::RuntimeFixture {
protected:
    TweenManager tweens{runtime};
    float alpha = 1.0f;

    // Fades the fixture's alpha from its current value, 1 in these tests, to 0. The tween reads
    // and writes the member through the two lambdas, so a test sees its progress in alpha.
    Tween FadeOut(float seconds) {
        return tweens.To([this] { return alpha; }, [this](float v) { alpha = v; }, 0.0f, seconds);
    }
};

TEST_F(TweenTest, EndlessRestartLoopsStepExactlyWithGameTimeWithoutDrift) {
    Tween t = FadeOut(1.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    for (int frame = 1; frame <= 89; ++frame) {
        Frames(1);
        ASSERT_NEAR(alpha, 1.0f - static_cast<float>(frame) / 90.0f, 1e-6f) << frame;
    }
    Frames(1);  // 1.5 s: the next loop starts over from the start value
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    Frames(1);
    EXPECT_NEAR(alpha, 1.0f - 1.0f / 90.0f, 1e-6f);
    // Many loops later the value is where the tick count says it is.
    Frames(90 * 1000 + 44);
    // Frame 90 ended the first loop; with the 1 + 90044 frames since, 90135 have run, which is
    // 1001 loops of 90 and 45 frames more. Adding up rounded frame times would have drifted by
    // now.
    EXPECT_NEAR(alpha, 1.0f - 45.0f / 90.0f, 1e-5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 1001);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    Frames(3);
    Tween t = FadeOut(1.0f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    // No ease is set, so the expected step of 1/60 also shows that the default curve is linear.
    Frames(1);
    EXPECT_NEAR(alpha, 1.0f - 1.0f / 60.0f, 1e-6f);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueWhereItIs) {
    bool completed = false;
    // An endless tween has no end of its own, so a completion seen here could come only from Kill.
    Tween t = FadeOut(1.0f).SetLoops(-1).OnComplete([&] { completed = true; });
    Frames(30);
    const float at = alpha;
    t.Kill();
    Frames(30);
    EXPECT_FLOAT_EQ(alpha, at);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    t.Kill();  // harmless twice
    // A default-made handle has no tween behind it; Kill and IsActive must still be allowed on it.
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndRunsTheCallback) {
    int completed = 0;
    Tween t = FadeOut(1.0f).OnComplete([&] { ++completed; });
    Frames(10);
    t.Kill(true);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, FiniteYoyoLoopsEndBackAtTheStartAndCompleteOnce) {
    int completed = 0;
    Tween t = FadeOut(0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(30);  // end of the first loop: it turns at the end value
    EXPECT_NEAR(alpha, 0.0f, 1e-6f);
    Frames(15);
    EXPECT_NEAR(alpha, 0.5f, 1e-6f);
    // Two loops of 30 frames have now run. The second went backwards, so the tween ends on its
    // start value, 1, and not on the target 0.
    Frames(15);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayHoldsTheValueThenRuns) {
    Tween t = FadeOut(1.0f).SetDelay(0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    // The delay took the first 30 frames, so these 30 are half of the one second fade.
    Frames(30);
    EXPECT_NEAR(alpha, 0.5f, 1e-6f);
}

TEST_F(TweenTest, ASetterThatThrowsIsReportedAndItsTweenEnds) {
    int calls = 0;
    // The exception must not come out of Frames: it is logged as an error, and the tween is
    // dropped after the one call.
    Tween t = tweens.FromTo(
        [&](float) {
            ++calls;
            throw std::runtime_error("broken setter");
        },
        0, 1, 1);
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken setter"));
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop counts on InOutBounce being the last enumerator; a curve added after it would go
    // unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << e;
    }
}

TEST(EaseTest, KnownMidpoints) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InSine, 0.5f), 0.2928932f, 1e-6f);  // 1 - cos(pi / 4)
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);  // overshoots backwards first
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(TweenTest, AnImagesAlphaPulsesAndStaysWhereItIsWhenKilled) {
    Image& image = Root().CreateChild("Point").AddComponent<Image>();
    Tween t = TweenAlpha(tweens, image, 0.0f, 1.5f).SetEase(Ease::Linear).SetLoops(-1);
    Frames(45);
    EXPECT_NEAR(image.Alpha(), 0.5f, 1e-6f);
    t.Kill();
    // Had the tween gone on, alpha would be about 0.39 after these 10 frames.
    Frames(10);
    EXPECT_NEAR(image.Alpha(), 0.5f, 1e-6f);
    // The color's red must stay as it was, since the tween is to change alpha alone.
    EXPECT_FLOAT_EQ(image.Color().r, 1.0f);
}

}  // namespace
}  // namespace Engine
