/*
 * Places SDL's text input at the field being edited and switches it on and off.
 */
#include "platform/desktop/sdl_text_input_method.h"

#include <SDL.h>

#include <cmath>

namespace Larkspur::Platform::Desktop {

SdlTextInputMethod::SdlTextInputMethod(ToWindow windowOf) : toWindow(std::move(windowOf)) {}

void SdlTextInputMethod::Start(const Engine::Rect& area) {
    // Without a converter the area is passed on unchanged.
    const Engine::Rect window = toWindow ? toWindow(area) : area;
    // Rounded to the nearest whole unit, so 10.6 becomes 11 rather than 10.
    SDL_Rect rect{static_cast<int>(std::lround(window.x)), static_cast<int>(std::lround(window.y)),
                  static_cast<int>(std::lround(window.width)),
                  static_cast<int>(std::lround(window.height))};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void SdlTextInputMethod::Stop() {
    SDL_StopTextInput();
}

}  // namespace Larkspur::Platform::Desktop
