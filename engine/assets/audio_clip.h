#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/asset.h"

namespace Engine {

// A sound from the packaged assets. The store reads its format and length from the WAV
// header; a device that plays it reads the samples from `FilePath()`.
class AudioClip : public Asset {
public:
    AudioClip(std::string path, std::filesystem::path file, double lengthSeconds, int channels,
              int sampleRate)
        : path(std::move(path)),
          file(std::move(file)),
          lengthSeconds(lengthSeconds),
          channels(channels),
          sampleRate(sampleRate) {}

    [[nodiscard]] const std::string& Path() const { return path; }
    [[nodiscard]] const std::filesystem::path& FilePath() const { return file; }
    [[nodiscard]] double Length() const { return lengthSeconds; }
    [[nodiscard]] int Channels() const { return channels; }
    [[nodiscard]] int SampleRate() const { return sampleRate; }

private:
    std::string path;
    std::filesystem::path file;
    double lengthSeconds;
    int channels;
    int sampleRate;
};

}  // namespace Engine
