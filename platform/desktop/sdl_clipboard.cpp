/*
 * Carries text between the app and SDL's clipboard, giving an empty string when SDL returns none.
 */
#include "platform/desktop/sdl_clipboard.h"

#include <SDL.h>

#include <memory>

namespace Larkspur::Platform::Desktop {

std::string SdlClipboard::Text() const {
    // SDL allocates this string, so SDL_free must release it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text != nullptr ? std::string(text.get()) : std::string();
}

void SdlClipboard::SetText(std::string_view text) {
    (void)SDL_SetClipboardText(std::string(text).c_str());
}

}  // namespace Larkspur::Platform::Desktop
