/*
 * Runs the mixer by hand: a test starts clips of one constant value, calls Mix for a number of
 * frames and reads the output floats. A frame is two floats, one per channel, so a buffer of 8
 * holds 4 frames. Each sound keeps its position from one Mix call to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/audio_mixer.h"

namespace Larkspur::Platform::Desktop {
namespace {

std::shared_ptr<const SampleBuffer> Constant(float value, int frames) {
    return std::make_shared<const SampleBuffer>(static_cast<std::size_t>(frames) * 2, value);
}

TEST(AudioMixerTest, SoundsAddUpAtTheirVolumesAndEndAfterTheirLastSample) {
    AudioMixer mixer;
    const auto a = mixer.Start(Constant(0.5f, 3), 0.5f);
    const auto b = mixer.Start(Constant(0.2f, 5), 1.0f);
    std::vector<float> out(8);
    mixer.Mix(out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.2f);
    EXPECT_FLOAT_EQ(out[5], 0.25f + 0.2f);
    // Sound a fills 3 frames, floats 0 to 5, so float 6 in the fourth frame holds b alone.
    EXPECT_FLOAT_EQ(out[6], 0.2f);  // the first sound has ended
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    mixer.Mix(out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    // Only one of b's five frames was left. This float held 0.45 after the first call, so Mix must
    // overwrite the buffer and not add to it.
    EXPECT_FLOAT_EQ(out[2], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(b));
}

TEST(AudioMixerTest, VolumeChangesApplyToPlayingSoundsAndStopSilencesAtOnce) {
    AudioMixer mixer;
    const auto id = mixer.Start(Constant(1.0f, 100), 1.0f);
    std::vector<float> out(2);
    mixer.SetVolume(id, 0.25f);
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    mixer.SetVolume(id, 7.0f);  // clamped
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    mixer.Stop(id);
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioMixerTest, LoudSumsAreClippedAndAnEmptyClipNeverPlays) {
    AudioMixer mixer;
    mixer.Start(Constant(0.9f, 2), 1.0f);
    mixer.Start(Constant(0.9f, 2), 1.0f);
    EXPECT_FALSE(mixer.IsPlaying(mixer.Start(std::make_shared<const SampleBuffer>(), 1.0f)));
    std::vector<float> out(4);
    mixer.Mix(out.data(), 2);
    // The two sounds add up to 1.8, which is cut to 1.0.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
