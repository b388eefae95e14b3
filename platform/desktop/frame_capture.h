#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/console/console_backends.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {
class DurableFiles;
class Log;
class Screen;
class SceneObject;
}  // namespace Engine

namespace Larkspur::Platform::Desktop {

class FontSet;
class FontTextMeasurer;
class UiRenderer;
class WindowOverlays;

// The console's `screenshot`: draws the current frame with SDL's software renderer into a
// surface the size of the screen, so it needs no display, and writes it as a PNG through the
// durable-file layer, as every file the app writes: a link planted at or beside the name is
// never written through, and a failed screenshot never leaves half a picture. The overlays are
// optional; the files must outlive this. Needs an SdlLibrary. Main thread.
class SoftwareFrameCapture final : public Console::FrameCapture {
public:
    SoftwareFrameCapture(Engine::SceneObject& root, const Engine::Screen& screen, FontSet& fonts,
                         const FontTextMeasurer& measurer, std::filesystem::path assetsFolder,
                         Engine::Log* log, const WindowOverlays* overlays,
                         Engine::DurableFiles& files);
    ~SoftwareFrameCapture() override;

    [[nodiscard]] bool SavePng(const std::filesystem::path& file, std::string& error) override;

    // Draws the frame and returns the surface (RGBA, owned by this object, valid until the
    // next call), or null with SDL's reason in `error`.
    [[nodiscard]] SDL_Surface* Render(std::string& error);

private:
    Engine::DurableFiles& files;
    Engine::SceneObject& root;
    const Engine::Screen& screen;
    FontSet& fonts;
    const FontTextMeasurer& measurer;
    std::filesystem::path assetsFolder;
    Engine::Log* log;
    const WindowOverlays* overlays;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<UiRenderer> painter;
};

}  // namespace Larkspur::Platform::Desktop
