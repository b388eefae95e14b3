#include "engine/audio/recording_audio_device.h"

#include <algorithm>

namespace Engine {

AudioDevice::PlaybackId RecordingAudioDevice::Play(const AudioClip& clip, float volume) {
    // Finished entries are dropped so an endless run does not grow the map.
    std::erase_if(playing,
                  [this](const auto& entry) { return entry.second.end <= time.GameTicks(); });
    const PlaybackId id = nextId++;
    // A clip shorter than a tick still counts as playing in the frame it started.
    const Ticks length = std::max<Ticks>(SecondsToTicks(clip.Length()), 1);
    playing[id] = Playback{time.GameTicks() + length};
    history.push_back({clip.Path(), volume, time.GameTime()});
    return id;
}

bool RecordingAudioDevice::IsPlaying(PlaybackId id) const {
    const auto it = playing.find(id);
    return it != playing.end() && time.GameTicks() < it->second.end;
}

void RecordingAudioDevice::Stop(PlaybackId id) {
    playing.erase(id);
}

void RecordingAudioDevice::SetVolume(PlaybackId, float) {}

}  // namespace Engine
