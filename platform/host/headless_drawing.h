#pragma once

namespace Engine {
class TextMeasurer;
}  // namespace Engine

namespace Larkspur::Platform {

namespace Console {
class FrameCapture;
class OverlayTexts;
}  // namespace Console

// What a headless run draws with, made before its scene loads: the text measurer every text
// is laid out by, and the capture behind `screenshot`, which draws with the same fonts, so a
// picture shows exactly what was laid out. The program makes one on the window backend's
// fonts and software renderer; without one, texts are measured monospace and there are no
// pictures.
class HeadlessDrawing {
public:
    virtual ~HeadlessDrawing() = default;
    [[nodiscard]] virtual Engine::TextMeasurer& Measurer() = 0;
    [[nodiscard]] virtual Console::FrameCapture& Capture() = 0;
    // What the window would draw over the app, for `expect fits`; null when it is not drawn.
    [[nodiscard]] virtual Console::OverlayTexts* Overlays() { return nullptr; }
};

}  // namespace Larkspur::Platform
