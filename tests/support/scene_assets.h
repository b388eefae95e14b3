#pragma once

#include <cstdint>
#include <string>

namespace Engine::Testing {

// The smallest bytes the asset store accepts as a PNG of the given size (signature and
// IHDR chunk; no pixels, which the store never reads).
inline std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((v >> shift) & 0xff);
        }
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

// A PCM WAV file holding `seconds` of silence at 8 kHz, mono, 16 bits.
inline std::string WavFile(double seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * 8000);
    const std::uint32_t dataSize = samples * 2;
    auto u32 = [](std::uint32_t v) {
        std::string s;
        for (int i = 0; i < 4; ++i) {
            s += static_cast<char>((v >> (8 * i)) & 0xff);
        }
        return s;
    };
    auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    };
    std::string b = "RIFF" + u32(36 + dataSize) + "WAVE";
    b += "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
    b += "data" + u32(dataSize) + std::string(dataSize, '\0');
    return b;
}

}  // namespace Engine::Testing
