#include "platform/desktop/quiet_alsa.h"

#include <dlfcn.h>

namespace Larkspur::Platform::Desktop {
namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetErrorHandler = int (*)(AlsaErrorHandler handler);

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsa() {
    // The same soname SDL opens, so both see one library and one handler. The handle is kept
    // for the life of the process: ALSA holds a pointer to our handler from now on.
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;
    }
    auto* setHandler =
        reinterpret_cast<SetErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) {
        setHandler(IgnoreAlsaError);
    }
}

}  // namespace Larkspur::Platform::Desktop
