#pragma once

#include <cstdint>

namespace Larkspur::Platform::Desktop {

// Keeps SDL initialised for as long as it lives. Nested holders are fine (SDL
// counts its subsystems); `subsystems` are SDL_INIT_* flags and may be 0 for drawing into
// surfaces only, which needs no display. Throws std::runtime_error with SDL's reason when a
// library cannot start. Main thread, before any other thread of the program reads the
// environment (starting video briefly sets a variable of it; see the .cpp).
class SdlLibrary {
public:
    explicit SdlLibrary(std::uint32_t subsystems);
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

private:
    std::uint32_t subsystems;
};

}  // namespace Larkspur::Platform::Desktop
