/*
 * Start appends to one list of sounds and Mix removes each entry once it is used up, so an id
 * without an entry is a sound that has ended or never began, and Stop and SetVolume ignore it.
 */
#include "platform/desktop/audio_mixer.h"

#include <algorithm>

namespace Larkspur::Platform::Desktop {

AudioMixer::Id AudioMixer::Start(std::shared_ptr<const SampleBuffer> samples, float volume) {
    std::lock_guard lock(mutex);
    const Id id = nextId++;
    // Null or empty samples still use up an id but add no entry, so IsPlaying is false for it at
    // once.
    if (samples != nullptr && !samples->empty()) {
        sounds.push_back(Sound{id, std::move(samples), 0, std::clamp(volume, 0.0f, 1.0f)});
    }
    return id;
}

bool AudioMixer::IsPlaying(Id id) const {
    std::lock_guard lock(mutex);
    return std::any_of(sounds.begin(), sounds.end(), [id](const Sound& s) { return s.id == id; });
}

void AudioMixer::Stop(Id id) {
    std::lock_guard lock(mutex);
    std::erase_if(sounds, [id](const Sound& s) { return s.id == id; });
}

void AudioMixer::SetVolume(Id id, float volume) {
    std::lock_guard lock(mutex);
    for (Sound& sound : sounds) {
        if (sound.id == id) {
            sound.volume = std::clamp(volume, 0.0f, 1.0f);
        }
    }
}

void AudioMixer::Mix(float* out, int frames) {
    const auto count = static_cast<std::size_t>(std::max(frames, 0)) * 2;
    std::fill(out, out + count, 0.0f);
    std::lock_guard lock(mutex);
    for (Sound& sound : sounds) {
        const SampleBuffer& samples = *sound.samples;
        // With 512 floats wanted and 100 left, take is 100 and the rest of the buffer gets nothing
        // from this sound.
        const std::size_t take = std::min(count, samples.size() - sound.position);
        for (std::size_t i = 0; i < take; ++i) {
            out[i] += samples[sound.position + i] * sound.volume;
        }
        sound.position += take;
    }
    std::erase_if(sounds, [](const Sound& s) { return s.position >= s.samples->size(); });
    // Clamping waits for the full sum: two samples of 0.8 make 1.6, which becomes 1.0.
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace Larkspur::Platform::Desktop
