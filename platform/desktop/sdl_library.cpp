#include "platform/desktop/sdl_library.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace Larkspur::Platform::Desktop {

SdlLibrary::SdlLibrary(std::uint32_t wanted) : subsystems(wanted) {
    if (SDL_InitSubSystem(subsystems) != 0) {
        throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    }
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(subsystems);
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        TTF_Quit();
        SDL_QuitSubSystem(subsystems);
        throw std::runtime_error(std::string("SDL_image cannot read PNG: ") + IMG_GetError());
    }
}

SdlLibrary::~SdlLibrary() {
    // SDL and SDL_ttf count their initialisations, so an inner holder never shuts out an outer
    // one; SDL_image starts its PNG reader again by itself on the next load.
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(subsystems);
}

}  // namespace Larkspur::Platform::Desktop
