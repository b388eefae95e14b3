#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "platform/desktop/audio_mixer.h"

namespace Engine {
class Log;
}  // namespace Engine

namespace Larkspur::Platform::Desktop {

// The window's AudioDevice: SDL audio, 48 kHz float stereo, mixing every sound at its
// source's volume. Clips are read from their WAV files and converted once, on first play.
//
// It starts SDL's audio itself, in Open(), so that the window opens without it and first
// draws without waiting for it (an audio server's handshake, or a failing ALSA probe, takes
// milliseconds). Until then, and without a usable output (no sound card, no audio server, no
// driver), it is silent, but a sound still counts as playing for its clip's length, so the app
// behaves the same with or without speakers. An Open() that finds no output writes one
// warning, MutedReason(), to the log and keeps the sound libraries' own messages off
// standard error. A clip that cannot be read is reported and plays as silence of its
// length. Needs SDL (SdlLibrary). Main thread; the mixing happens on SDL's audio thread.
class SdlAudioDevice final : public Engine::AudioDevice {
public:
    explicit SdlAudioDevice(Engine::Log& log);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    PlaybackId Play(const Engine::AudioClip& clip, float volume) override;
    [[nodiscard]] bool IsPlaying(PlaybackId id) const override;
    void Stop(PlaybackId id) override;
    void SetVolume(PlaybackId id, float volume) override;

    // Starts SDL's audio and opens the default output; later calls do nothing. Returns
    // HasOutput().
    bool Open();
    [[nodiscard]] bool HasOutput() const { return device != 0; }
    // Why Open() found no output; empty before it and while there is an output.
    [[nodiscard]] const std::string& MutedReason() const { return mutedReason; }

    static constexpr int SampleRate = 48000;

private:
    std::shared_ptr<const SampleBuffer> Samples(const Engine::AudioClip& clip);
    void Mute(const std::string& why);

    Engine::Log& log;
    bool opened = false;
    bool audioStarted = false;
    std::uint32_t device = 0;
    std::string mutedReason;
    AudioMixer mixer;
    std::map<std::string, std::shared_ptr<const SampleBuffer>> clips;
    // Silent: when each playback ends, in SDL ticks (milliseconds).
    std::map<PlaybackId, std::uint64_t> silentEnds;
    // Far above the mixer's ids, which count from 1, so the two never meet.
    PlaybackId nextSilentId = PlaybackId{1} << 62;
};

}  // namespace Larkspur::Platform::Desktop
