#pragma once

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace Engine {

// Plays sounds on the injected AudioDevice. `clip` is the source's own clip (Play); one-shots
// play any clip on top of it. IsPlaying() is true while any sound this source started is
// still sounding, one-shots included, so a caller can avoid starting a sound over another.
// The volume applies to every sound of the source, also to those already playing. A disabled
// source, or one on an inactive object, plays nothing (a warning says so) and disabling it
// stops its sounds. Main thread only.
class AudioSource : public Component {
public:
    [[nodiscard]] AudioClip* Clip() const { return clip; }
    void SetClip(AudioClip* value) { clip = value; }
    [[nodiscard]] float Volume() const { return volume; }
    // Clamped to [0, 1].
    void SetVolume(float value);
    [[nodiscard]] bool IsPlaying() const;

    // Plays `clip` from its start, replacing the source's previous Play.
    void Play();
    // Plays `oneShot` once at the source's volume times `volumeScale`. A null clip plays
    // nothing and writes a warning.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // Stops every sound of the source.
    void Stop();

    void Reflect(Reflector& reflector) override;
    void Inject(Container& container) override;

protected:
    void Awake() override;
    // With playOnAwake set, every enabling plays the clip.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Sound {
        AudioDevice::PlaybackId id;
        float scale;
    };
    bool CanPlay(const char* what);
    void Forget();

    AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool playOnAwake = false;
    AudioDevice* device = nullptr;
    AudioDevice::PlaybackId mainPlayback = 0;
    std::vector<Sound> sounds;
};

}  // namespace Engine
