/*
 * Plays clips through a mixer that SDL's audio callback pulls from or, with no device open, just
 * keeps an end time per sound. Play picks the route by `device`: nonzero starts the converted
 * samples in the mixer, zero records an entry in silentEnds. The other playback calls consult
 * silentEnds too, so that an id reaches the side that issued it. Samples keeps decoded files by
 * path, for failed ones a silent buffer.
 */
#include "platform/desktop/sdl_audio_device.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "platform/desktop/quiet_alsa.h"

namespace Larkspur::Platform::Desktop {
namespace {

void MixInto(void* userdata, Uint8* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // SDL gives the length in bytes and a stereo float frame takes 8, so a 4096-byte request is
    // 512 frames.
    const int frames = length / static_cast<int>(2 * sizeof(float));
    mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

// Reads a WAV file and converts it to the mixer's format; null when it cannot.
std::shared_ptr<const SampleBuffer> ReadWav(const std::string& file, std::string& error) {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &wavFormat, &data, &length) == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT convert;
    // Negative means the conversion is impossible, 0 that the file already has the target format,
    // 1 that SDL_ConvertAudio has to run.
    const int built =
        SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq,
                          AUDIO_F32SYS, 2, SdlAudioDevice::SampleRate);
    if (built < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate stage, len_mult
    // times the source, and not just for the result.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                             static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(bytes.data(), data, length);
    SDL_FreeWAV(data);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&convert) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // len_cvt holds the result's size after a conversion; without one the source length stands.
    const int converted = built == 1 ? convert.len_cvt : convert.len;
    auto samples =
        std::make_shared<SampleBuffer>(static_cast<std::size_t>(converted) / sizeof(float));
    std::memcpy(samples->data(), bytes.data(), samples->size() * sizeof(float));
    return samples;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(Engine::Log& logTo) : log(logTo) {}

bool SdlAudioDevice::Open() {
    if (opened) {
        return HasOutput();
    }
    // Set before anything can fail, so a failed Open is not tried again and its warning is written
    // once.
    opened = true;
    QuietAlsa();
    // Audio starts apart from the video: a machine without sound still gets its window.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Mute(SDL_GetError());
        return false;
    }
    audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;  // about 11 ms: a click follows the press at once
    wanted.callback = MixInto;
    wanted.userdata = &mixer;
    // The zero for allowed changes makes SDL convert to whatever the hardware uses, so MixInto can
    // rely on float stereo at SampleRate.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        Mute(SDL_GetError());
        return false;
    }
    // SDL opens devices paused; the callback starts pulling from the mixer here.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing ends the callbacks, which use `mixer`, so it has to happen before the members are
    // destroyed.
    if (device != 0) {
        SDL_CloseAudioDevice(device);
    }
    if (audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Mute(const std::string& why) {
    mutedReason = "No sound device, the app runs muted (" + why + ")";
    log.Warning(mutedReason);
}

std::shared_ptr<const SampleBuffer> SdlAudioDevice::Samples(const Engine::AudioClip& clip) {
    const std::string file = clip.FilePath().string();
    if (const auto found = clips.find(file); found != clips.end()) {
        return found->second;
    }
    std::string error;
    auto samples = ReadWav(file, error);
    if (samples == nullptr) {
        log.Warning("The sound " + file + " cannot be played: " + error);
        // A 1.5 second clip becomes 72000 frames, or 144000 zero samples. It is cached like a real
        // clip, so the warning comes once per file.
        const auto frames = static_cast<std::size_t>(std::max(0.0, clip.Length()) * SampleRate);
        samples = std::make_shared<const SampleBuffer>(frames * 2, 0.0f);
    }
    clips.emplace(file, samples);
    return samples;
}

Engine::AudioDevice::PlaybackId SdlAudioDevice::Play(const Engine::AudioClip& clip, float volume) {
    if (device == 0) {
        const std::uint64_t now = SDL_GetTicks64();
        // Ended entries are cleared at the next silent Play, which keeps the map from growing with
        // each sound.
        std::erase_if(silentEnds, [now](const auto& entry) { return entry.second <= now; });
        const PlaybackId id = nextSilentId++;
        // Rounded up to whole milliseconds: 0.0105 s counts as 11 ms. A negative length counts as
        // zero.
        const auto lengthMs =
            static_cast<std::uint64_t>(std::ceil(std::max(0.0, clip.Length()) * 1000));
        silentEnds[id] = now + lengthMs;
        return id;
    }
    return mixer.Start(Samples(clip), volume);
}

// A silent playback may have started before Open() found an output: it stays silent, counted
// by its own id (from a range of its own, see nextSilentId), to its end.
bool SdlAudioDevice::IsPlaying(PlaybackId id) const {
    if (const auto found = silentEnds.find(id); found != silentEnds.end()) {
        return SDL_GetTicks64() < found->second;
    }
    return device != 0 && mixer.IsPlaying(id);
}

void SdlAudioDevice::Stop(PlaybackId id) {
    // erase returns 1 for a silent id, which ends it there; other ids go on to the mixer.
    if (silentEnds.erase(id) == 0 && device != 0) {
        mixer.Stop(id);
    }
}

void SdlAudioDevice::SetVolume(PlaybackId id, float volume) {
    if (device != 0 && !silentEnds.contains(id)) {
        mixer.SetVolume(id, volume);
    }
}

}  // namespace Larkspur::Platform::Desktop
