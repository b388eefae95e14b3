/*
 * Draws the scene into an in-memory picture and saves it as a PNG. SavePng has Render fill the
 * surface, encodes that and hands the bytes to the durable-file layer. Surface, renderer and
 * painter are first made by Render, each resting on the one before, and so are torn down in
 * reverse.
 */
#include "platform/desktop/frame_capture.h"

#include <SDL.h>

#include <system_error>

#include "engine/core/log.h"
#include "engine/files/durable_files.h"
#include "engine/ui/screen.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/png_file.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/window_overlays.h"

namespace Larkspur::Platform::Desktop {

SoftwareFrameCapture::SoftwareFrameCapture(Engine::SceneObject& sceneRoot,
                                           const Engine::Screen& shownOn, FontSet& fontSet,
                                           const FontTextMeasurer& textMeasurer,
                                           std::filesystem::path assets, Engine::Log* logTo,
                                           const WindowOverlays* windowOverlays,
                                           Engine::DurableFiles& durableFiles)
    : files(durableFiles),
      root(sceneRoot),
      screen(shownOn),
      fonts(fontSet),
      measurer(textMeasurer),
      assetsFolder(std::move(assets)),
      log(logTo),
      overlays(windowOverlays) {}

SoftwareFrameCapture::~SoftwareFrameCapture() {
    painter.reset();  // its textures belong to the renderer
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
}

SDL_Surface* SoftwareFrameCapture::Render(std::string& error) {
    const int width = screen.Width();
    const int height = screen.Height();
    // All three objects are reused while the screen keeps its size: a second call at 800 by 600
    // goes straight to drawing, a change to 1024 by 768 rebuilds them.
    if (surface == nullptr || surface->w != width || surface->h != height) {
        painter.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
            // Cleared because a failed surface below returns early, and the destructor would
            // otherwise destroy this renderer a second time.
            renderer = nullptr;
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            error = std::string("no surface for the picture: ") + SDL_GetError();
            return nullptr;
        }
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) {
            error = std::string("no software renderer: ") + SDL_GetError();
            return nullptr;
        }
        painter = std::make_unique<UiRenderer>(renderer, fonts, measurer, assetsFolder, log);
    }
    const DrawList list = CollectDrawList(
        root, {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    const std::vector<OverlayShape> shapes =
        overlays != nullptr ? overlays->Shapes(screen) : std::vector<OverlayShape>{};
    painter->Draw(list, shapes, height, Palette::Ink);
    // SDL may queue draw commands; presenting flushes them, so the pixels are in the surface
    // before a caller reads it.
    SDL_RenderPresent(renderer);
    return surface;
}

bool SoftwareFrameCapture::SavePng(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* picture = Render(error);
    if (picture == nullptr) {
        return false;
    }
    std::error_code ignored;
    // An absolute path gives a bare name a parent folder: `shot.png` with /tmp as the working
    // directory becomes /tmp/shot.png.
    const std::filesystem::path target = std::filesystem::absolute(file, ignored);
    if (!target.parent_path().empty()) {
        std::filesystem::create_directories(target.parent_path(), ignored);
    }
    std::string png;
    // The whole PNG is built in memory first, so an encoding failure returns before the target
    // file is touched.
    if (std::string reason; !EncodePng(*picture, png, reason)) {
        error = "cannot write " + target.string() + ": " + reason;
        return false;
    }
    try {
        // A returned value means the picture was saved but not confirmed by the disk: it is
        // logged, and the call still succeeds.
        if (const auto unconfirmed = files.Replace(target, png); unconfirmed && log != nullptr) {
            log->Warning(std::string("Saved the screenshot, but the disk did not confirm it: ") +
                         unconfirmed->what());
        }
    } catch (const Engine::FileError& failure) {
        error = failure.what();
        return false;
    }
    return true;
}

}  // namespace Larkspur::Platform::Desktop
