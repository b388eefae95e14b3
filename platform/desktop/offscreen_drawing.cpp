#include "platform/desktop/offscreen_drawing.h"

#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/frame_capture.h"
#include "platform/desktop/sdl_library.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Owns what the software capture draws with, in the order they must go.
class OffscreenDrawing final : public HeadlessDrawing {
public:
    explicit OffscreenDrawing(AppBackends& backends)
        : sdl(0),
          fonts(&backends.GetRuntime().GetLog()),
          measurer(fonts),
          capture(backends.GetRuntime().Root(), backends.GetScreen(), fonts, measurer,
                  backends.AssetsPath(), &backends.GetRuntime().GetLog(), nullptr,
                  backends.Files()) {}

    Engine::TextMeasurer& Measurer() override { return measurer; }
    Console::FrameCapture& Capture() override { return capture; }

private:
    SdlLibrary sdl;
    FontSet fonts;
    FontTextMeasurer measurer;
    SoftwareFrameCapture capture;
};

}  // namespace

std::unique_ptr<HeadlessDrawing> MakeOffscreenDrawing(AppBackends& backends) {
    return std::make_unique<OffscreenDrawing>(backends);
}

}  // namespace Larkspur::Platform::Desktop
