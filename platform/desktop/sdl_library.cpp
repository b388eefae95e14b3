#include "platform/desktop/sdl_library.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/desktop/window_system_error.h"

namespace Larkspur::Platform::Desktop {
namespace {

// SDL's X11 video opens an X input method, and Xlib's local one reads the locale's whole
// Compose table (thousands of lines, a good tenth of the window's start). The keys the app
// takes outside its search field compose nothing (Tab, Enter, Space, arrows, Escape, F2), and
// the field gets composed text from the desktop's input method (IBus, Fcitx), which keeps its
// own tables; so while video starts an empty table is named, unless the user named one. What
// that gives up is Xlib's own compose sequences (a dead key without an input method) in the
// search field. The environment is left as it was, so programs the app starts see the user's.
class EmptyComposeTable {
public:
    EmptyComposeTable() : named(std::getenv(Variable) == nullptr) {
        if (named) {
            setenv(Variable, "/dev/null", 1);
        }
    }
    ~EmptyComposeTable() {
        if (named) {
            unsetenv(Variable);
        }
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

private:
    static constexpr const char* Variable = "XCOMPOSEFILE";
    bool named;
};

int StartSubsystems(std::uint32_t subsystems) {
    if ((subsystems & SDL_INIT_VIDEO) == 0) {
        return SDL_InitSubSystem(subsystems);
    }
    const EmptyComposeTable empty;
    return SDL_InitSubSystem(subsystems);
}

}  // namespace

SdlLibrary::SdlLibrary(std::uint32_t wanted) : subsystems(wanted) {
    if (StartSubsystems(subsystems) != 0) {
        const std::string why = std::string("SDL cannot start: ") + SDL_GetError();
        if ((subsystems & SDL_INIT_VIDEO) != 0) {
            throw WindowSystemError(why);
        }
        throw std::runtime_error(why);
    }
}

SdlLibrary::~SdlLibrary() {
    // SDL counts its initialisations, so an inner holder never shuts out an outer one.
    SDL_QuitSubSystem(subsystems);
}

}  // namespace Larkspur::Platform::Desktop
