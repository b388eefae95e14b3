#pragma once

#include "engine/scene/component.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Preferences;
}  // namespace Engine

namespace Larkspur {

// Plays the click of the app's buttons and holds the two sound settings: whether sound is on
// (class-wide, false from launch until the level is first set) and the level, which persists
// under "soundLv". Setting the level also sets the volume and the on flag and stores the
// level; writing IsSoundOn touches nothing else. Needs Engine::Preferences bound and an
// AudioSource on its own object. Main thread only.
class SoundsManager : public Engine::Component {
public:
    static constexpr const char* SoundLevelKey = "soundLv";

    // A new sounds manager is a new launch: the on flag starts false.
    SoundsManager();

    [[nodiscard]] static bool IsSoundOn() { return soundOn; }
    static void SetIsSoundOn(bool value) { soundOn = value; }

    [[nodiscard]] float SoundLevel() const { return soundLevel; }
    void SetSoundLevel(float value);

    // Plays the click once, unless sound is off or the source is playing something already.
    void PlayClick();

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    Engine::AudioClip* clickClip = nullptr;

protected:
    void Awake() override;

private:
    static inline bool soundOn = false;
    float soundLevel = 0;
    Engine::AudioSource* mainSource = nullptr;
    Engine::Preferences* preferences = nullptr;
};

}  // namespace Larkspur
