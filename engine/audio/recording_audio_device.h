#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/time/time.h"

namespace Engine {

// The headless device: nothing is heard, but a sound "plays" for its clip's length in game
// time and every start is recorded, so tests and the console can check what was played and
// whether a source is busy. Main thread only.
class RecordingAudioDevice final : public AudioDevice {
public:
    struct Played {
        std::string clip;  // the clip's asset path
        float volume;
        double gameTime;  // when it started
    };

    explicit RecordingAudioDevice(const Time& time) : time(time) {}

    PlaybackId Play(const AudioClip& clip, float volume) override;
    [[nodiscard]] bool IsPlaying(PlaybackId id) const override;
    void Stop(PlaybackId id) override;
    void SetVolume(PlaybackId id, float volume) override;

    [[nodiscard]] const std::vector<Played>& History() const { return history; }
    void ClearHistory() { history.clear(); }

private:
    struct Playback {
        Ticks end;
    };
    const Time& time;
    PlaybackId nextId = 1;
    std::map<PlaybackId, Playback> playing;
    std::vector<Played> history;
};

}  // namespace Engine
