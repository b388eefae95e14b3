/*
 * Keeps track of the sounds a source has started, so that volume changes and stops reach them all.
 * `sounds` has an entry with its own scale for each playback, and `mainPlayback` names the one
 * Play started. Finished entries stay until Forget drops them. Inject must supply the device
 * first; without it, play requests do nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "engine/injection/container.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"

namespace Engine {

void AudioSource::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("clip", clip);
    reflector.Field("volume", volume);
    reflector.Field("playOnAwake", playOnAwake);
    reflector.Op("Play", std::function<void()>([this] { Play(); }));
    reflector.Op("Stop", std::function<void()>([this] { Stop(); }));
}

void AudioSource::Inject(Container& container) {
    Component::Inject(container);
    device = &container.Resolve<AudioDevice>();
}

// Reflection exposes the field directly, bypassing SetVolume, so the range is enforced here.
void AudioSource::Awake() {
    Component::Awake();
    volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
    Component::OnEnable();
    if (playOnAwake && clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Component::OnDisable();
    Stop();
}

// The value is kept even without a device, so a later Play uses it.
void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (device == nullptr) {
        return;
    }
    Forget();
    for (const Sound& s : sounds) {
        device->SetVolume(s.id, volume * s.scale);
    }
}

// May leave `mainPlayback` naming a finished sound, which is harmless because ids are not reused.
void AudioSource::Forget() {
    if (device == nullptr) {
        sounds.clear();
        return;
    }
    std::erase_if(sounds, [this](const Sound& s) { return !device->IsPlaying(s.id); });
}

bool AudioSource::IsPlaying() const {
    if (device == nullptr) {
        return false;
    }
    return std::any_of(sounds.begin(), sounds.end(),
                       [this](const Sound& s) { return device->IsPlaying(s.id); });
}

// `what` completes the warning, as in "Cannot play a one-shot: ...". A missing device is refused
// silently.
bool AudioSource::CanPlay(const char* what) {
    if (device == nullptr) {
        return false;
    }
    if (!IsActiveAndEnabled()) {
        GetRuntime().GetLog().Warning(std::string("Cannot ") + what +
                                      ": the audio source is disabled or inactive");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("play")) {
        return;
    }
    if (clip == nullptr) {
        GetRuntime().GetLog().Warning("Cannot play: the audio source has no clip");
        return;
    }
    Forget();
    // Zero means that Play has nothing to replace. One-shots keep sounding.
    if (mainPlayback != 0) {
        device->Stop(mainPlayback);
        std::erase_if(sounds, [this](const Sound& s) { return s.id == mainPlayback; });
    }
    mainPlayback = device->Play(*clip, volume);
    sounds.push_back({mainPlayback, 1.0f});
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!CanPlay("play a one-shot")) {
        return;
    }
    if (oneShot == nullptr) {
        GetRuntime().GetLog().Warning("PlayOneShot was called with no clip");
        return;
    }
    Forget();
    // A negative scale becomes 0, so the sound starts silently. Volume 0.5 with scale 3 gives 1.5
    // and is played at 1.
    const float scale = std::max(volumeScale, 0.0f);
    sounds.push_back({device->Play(*oneShot, std::min(volume * scale, 1.0f)), scale});
}

void AudioSource::Stop() {
    if (device != nullptr) {
        for (const Sound& s : sounds) {
            device->Stop(s.id);
        }
    }
    sounds.clear();
    mainPlayback = 0;
}

}  // namespace Engine
