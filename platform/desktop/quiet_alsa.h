#pragma once

namespace Larkspur::Platform::Desktop {

// Stops ALSA from writing its own error lines to standard error. SDL opens ALSA by itself and
// ALSA's default error handler prints a wall of configuration errors when a machine has no
// sound card; the app says once, in its own words, that it runs muted (SdlAudioDevice) and
// SDL keeps the reason for that line. The handler is replaced process-wide through ALSA's own
// call (snd_lib_error_set_handler), reached with dlopen because SDL loads the library at run
// time too and the app does not link it. Does nothing when ALSA is not installed. Call before
// SDL's audio starts; main thread.
void QuietAlsa();

}  // namespace Larkspur::Platform::Desktop
