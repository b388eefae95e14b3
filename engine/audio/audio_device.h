#pragma once

#include <cstdint>

#include "engine/assets/audio_clip.h"

namespace Engine {

// Where sounds are played: SDL audio in the window, a recording device headless. Playback
// ids are never reused, so asking about a finished sound is harmless. Main thread only.
class AudioDevice {
public:
    using PlaybackId = std::uint64_t;

    virtual ~AudioDevice() = default;

    // Starts the clip once at `volume` (0 to 1); returns its playback id.
    virtual PlaybackId Play(const AudioClip& clip, float volume) = 0;
    // Whether the playback is still sounding.
    [[nodiscard]] virtual bool IsPlaying(PlaybackId id) const = 0;
    virtual void Stop(PlaybackId id) = 0;
    virtual void SetVolume(PlaybackId id, float volume) = 0;
};

}  // namespace Engine
