#include "platform/headless/headless_app.h"

#include "engine/audio/recording_audio_device.h"

namespace Larkspur::Platform {

HeadlessApp::HeadlessApp(const AppOptions& options, const DrawingFactory& makeDrawing)
    : backends(clock, AppBackendSettings::From(options)),
      audio(std::make_unique<Engine::RecordingAudioDevice>(backends.GetRuntime().GetTime())) {
    if (makeDrawing) {
        drawing = makeDrawing(backends);
    }
    // Comes after the drawing is made, because the measurer belongs to it; a null one leaves the
    // choice to the UI services.
    backends.BindHost(HostBackends{*audio, fileOpener, urlOpener, fileManager,
                                   drawing != nullptr ? &drawing->Measurer() : nullptr});
}

HeadlessApp::~HeadlessApp() {
    // Nothing may be half-saved or about to post into the dispatcher when the scene goes.
    backends.WaitUntilIdle();
}

// The world holds plain pointers into this object, so it must not outlive it.
Console::ConsoleWorld HeadlessApp::World() {
    Console::ConsoleWorld world = backends.World();
    world.clock = &clock;
    world.fileOpener = &fileOpener;
    world.urlOpener = &urlOpener;
    world.capture = drawing != nullptr ? &drawing->Capture() : nullptr;
    world.overlayTexts = drawing != nullptr ? drawing->Overlays() : nullptr;
    world.audio = audio.get();
    return world;
}

}  // namespace Larkspur::Platform
