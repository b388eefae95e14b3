/*
 * Keeps the click sound, its volume, the on flag and the stored level in step. Inject must have
 * supplied the preferences before SetSoundLevel runs, while a missing audio source only costs the
 * volume change and the click.
 */
#include "app/core/sounds_manager.h"

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/injection/container.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/reflect.h"

namespace Larkspur {

SoundsManager::SoundsManager() {
    soundOn = false;
}

void SoundsManager::Awake() {
    Component::Awake();
    // The level is not applied here, so one set before this point does not reach the source's
    // volume.
    mainSource = GetComponent<Engine::AudioSource>();
}

void SoundsManager::SetSoundLevel(float value) {
    soundLevel = value;
    if (mainSource != nullptr) {
        mainSource->SetVolume(value);
    }
    // Only a level of exactly 0 counts as off: 0.01 still leaves clicks on.
    soundOn = soundLevel != 0;
    preferences->SetFloat(SoundLevelKey, soundLevel);
}

void SoundsManager::PlayClick() {
    // Without a source (a scene that forgot it) there is nothing to play on.
    if (soundOn && mainSource != nullptr && !mainSource->IsPlaying()) {
        mainSource->PlayOneShot(clickClip);
    }
}

void SoundsManager::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("clickClip", clickClip);
    reflector.Op("PlayClick", [this] { PlayClick(); });
}

void SoundsManager::Inject(Engine::Container& container) {
    Component::Inject(container);
    preferences = &container.Resolve<Engine::Preferences>();
}

}  // namespace Larkspur
