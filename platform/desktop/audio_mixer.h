#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Larkspur::Platform::Desktop {

// Interleaved stereo float samples at the mixer's rate, shared by every playback of a clip.
using SampleBuffer = std::vector<float>;

// Adds up the sounds that are playing, each at its own volume, into the audio device's
// buffer. The audio thread calls Mix; the main thread starts, stops and asks about sounds.
// Every call is guarded by one mutex, held only for the copy of a buffer's worth of samples.
// A sound ends, and stops being reported as playing, once its last sample was mixed.
class AudioMixer {
public:
    using Id = std::uint64_t;

    // Any thread.
    Id Start(std::shared_ptr<const SampleBuffer> samples, float volume);
    [[nodiscard]] bool IsPlaying(Id id) const;
    void Stop(Id id);
    void SetVolume(Id id, float volume);

    // The audio thread: fills `frames` stereo frames of `out` (silence where nothing plays).
    void Mix(float* out, int frames);

private:
    struct Sound {
        Id id;
        std::shared_ptr<const SampleBuffer> samples;
        std::size_t position = 0;  // in floats
        float volume = 1;
    };

    mutable std::mutex mutex;
    std::vector<Sound> sounds;
    Id nextId = 1;
};

}  // namespace Larkspur::Platform::Desktop
