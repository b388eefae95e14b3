#pragma once

#include <vector>

#include "engine/core/math.h"
#include "platform/console/console_backends.h"
#include "platform/desktop/window_overlays.h"

namespace Engine {
class Screen;
class TextMeasurer;
}  // namespace Engine

namespace Larkspur::Platform::Desktop {

// `expect fits` for the overlays' labels, each laid out as the window draws it (FitLabel, with
// the same measurer), in screen pixels, bottom shape first:
// - a label runs out when even at the least size FitLabel tries its lines need more than
//   its box;
// - it is cut when its lines or their ink reach beyond `screen`;
// - two labels run into each other when their lines (with their ink) meet by more than a
//   pixel both ways and no opaque rectangle drawn between them covers that.
// A label that an opaque rectangle drawn after it covers (the banner under a full-screen ad)
// shows nothing and is not looked at.
[[nodiscard]] std::vector<Console::OverlayTextProblem> FindOverlayFitProblems(
    const std::vector<OverlayShape>& shapes, const Engine::Rect& screen,
    const Engine::TextMeasurer& measurer);

// The check on what the overlays draw now. The overlays, the screen and the measurer must
// outlive it. Main thread.
class OverlayFitCheck final : public Console::OverlayTexts {
public:
    OverlayFitCheck(const WindowOverlays& overlays, const Engine::Screen& screen,
                    const Engine::TextMeasurer& measurer)
        : overlays(overlays), screen(screen), measurer(measurer) {}

    [[nodiscard]] std::vector<Console::OverlayTextProblem> FitProblems() override;

private:
    const WindowOverlays& overlays;
    const Engine::Screen& screen;
    const Engine::TextMeasurer& measurer;
};

}  // namespace Larkspur::Platform::Desktop
