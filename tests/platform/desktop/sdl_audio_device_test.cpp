#include <gtest/gtest.h>

#include <string>

#include "engine/assets/audio_clip.h"
#include "engine/core/log.h"
#include "platform/desktop/sdl_audio_device.h"
#include "tests/support/scoped_environment.h"

namespace Larkspur::Platform::Desktop {
namespace {

// The output opens only after the window's first frame, so a sound may start before it does:
// that one stays silent and counts as playing to its end by its own id, which never stands for
// a sound the mixer plays once the output is open.
TEST(SdlAudioDeviceTest, ASoundStartedBeforeTheOutputOpensKeepsItsOwnId) {
    Engine::Testing::ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "dummy");  // SDL's output that plays to nothing
    Engine::Log log;
    log.SetEchoToStderr(false);
    const std::string file = std::string(LARKSPUR_SOURCE_DIR) + "/assets/sounds/click.wav";
    const Engine::AudioClip longClip("sounds/long.wav", file, 600, 1, 48000);
    const Engine::AudioClip click("sounds/click.wav", file, 0.05, 1, 48000);

    SdlAudioDevice audio(log);
    const auto early = audio.Play(longClip, 1);
    EXPECT_TRUE(audio.IsPlaying(early));
    ASSERT_TRUE(audio.Open()) << audio.MutedReason();

    const auto mixed = audio.Play(click, 1);
    EXPECT_NE(mixed, early);
    audio.Stop(mixed);
    EXPECT_FALSE(audio.IsPlaying(mixed));
    EXPECT_TRUE(audio.IsPlaying(early));
    audio.Stop(early);
    EXPECT_FALSE(audio.IsPlaying(early));
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
