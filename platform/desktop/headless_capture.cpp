/*
 * Bundles fonts, a measurer and a software capture into one object that saves screenshots for a
 * HeadlessApp. The capture keeps references to the app's scene and screen, so the app must outlive
 * the returned object.
 */
#include "platform/desktop/headless_capture.h"

#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/frame_capture.h"
#include "platform/desktop/sdl_library.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Owns what the software capture draws with, in the order they must go.
class HeadlessCapture final : public Console::FrameCapture {
public:
    explicit HeadlessCapture(HeadlessApp& app)
        : sdl(0),
          measurer(fonts),
          capture(app.GetRuntime().Root(), app.GetScreen(), fonts, measurer, app.AssetsPath(),
                  &app.GetRuntime().GetLog(), nullptr) {}

    bool SavePng(const std::filesystem::path& file, std::string& error) override {
        return capture.SavePng(file, error);
    }

private:
    // Members are built from the top down and destroyed from the bottom up, so SDL outlasts the
    // capture's renderer and surface.
    SdlLibrary sdl;
    FontSet fonts;
    FontTextMeasurer measurer;
    SoftwareFrameCapture capture;
};

}  // namespace

std::unique_ptr<Console::FrameCapture> MakeHeadlessCapture(HeadlessApp& app) {
    return std::make_unique<HeadlessCapture>(app);
}

}  // namespace Larkspur::Platform::Desktop
