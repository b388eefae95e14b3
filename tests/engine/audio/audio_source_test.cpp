/*
 * Checks that an audio source turns PlayOneShot calls into entries of a recording device and that
 * the sounds end by game time, so stepping frames replaces real waiting. The device is bound
 * before the source is created and the scene started.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_device.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

class AudioSourceTest : public Testing::RuntimeFixture {
protected:
    AudioSourceTest() {
        runtime.Services().BindInstance<AudioDevice>(device);
        source = &Root().CreateChild("Core").AddComponent<AudioSource>();
        runtime.StartScene();
    }

    RecordingAudioDevice device{runtime.GetTime()};
    AudioClip click{"sounds/click.wav", "/assets/sounds/click.wav", 0.1, 1, 8000};
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AOneShotPlaysForTheClipsLengthOnGameTime) {
    source->SetVolume(0.5f);
    source->PlayOneShot(&click);
    ASSERT_EQ(device.History().size(), 1u);
    EXPECT_EQ(device.History()[0].clip, "sounds/click.wav");
    EXPECT_FLOAT_EQ(device.History()[0].volume, 0.5f);
    Frames(5);  // 5/60 s < 0.1 s
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);  // 0.1 s
    // The end is not included: once the elapsed time reaches the length, 6/60 = 0.1 s, the sound
    // counts as over.
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopAndDisablingEndTheSounds) {
    source->PlayOneShot(&click);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(&click);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(&click);
    // Still 2 after three calls: the one on the disabled source does not reach the device and
    // leaves a warning instead.
    EXPECT_EQ(device.History().size(), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "the audio source is disabled or inactive"));
}

// Volumes outside 0 to 1 are pulled to the nearer end, 3 to 1 and -1 to 0. A null clip is met with
// a warning and no entry in the device's history.
TEST_F(AudioSourceTest, VolumeIsClampedAndANullClipPlaysNothing) {
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(device.History().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "PlayOneShot was called with no clip"));
}

}  // namespace
}  // namespace Engine
