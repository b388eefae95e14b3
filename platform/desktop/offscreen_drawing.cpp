#include "platform/desktop/offscreen_drawing.h"

#include "platform/desktop/app_overlays.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/frame_capture.h"
#include "platform/desktop/overlay_fit_check.h"
#include "platform/desktop/sdl_library.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Owns what the software capture draws with, in the order they must go. The overlays are the
// window's, so that a picture and `expect fits` show the ads and the review dialog as the
// window would draw them over the app.
class OffscreenDrawing final : public HeadlessDrawing {
public:
    explicit OffscreenDrawing(AppBackends& backends)
        : sdl(0),
          fonts(&backends.GetRuntime().GetLog()),
          measurer(fonts),
          overlays(MakeAppOverlays(backends)),
          overlayCheck(*overlays, backends.GetScreen(), measurer),
          capture(backends.GetRuntime().Root(), backends.GetScreen(), fonts, measurer,
                  backends.AssetsPath(), &backends.GetRuntime().GetLog(), overlays.get(),
                  backends.Files()) {}

    Engine::TextMeasurer& Measurer() override { return measurer; }
    Console::FrameCapture& Capture() override { return capture; }
    Console::OverlayTexts* Overlays() override { return &overlayCheck; }

private:
    SdlLibrary sdl;
    FontSet fonts;
    FontTextMeasurer measurer;
    std::unique_ptr<WindowOverlays> overlays;
    OverlayFitCheck overlayCheck;
    SoftwareFrameCapture capture;
};

}  // namespace

std::unique_ptr<HeadlessDrawing> MakeOffscreenDrawing(AppBackends& backends) {
    return std::make_unique<OffscreenDrawing>(backends);
}

}  // namespace Larkspur::Platform::Desktop
