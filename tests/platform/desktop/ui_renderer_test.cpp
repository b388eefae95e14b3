// The painter's shortcuts draw SDL's own pixels: an opaque fill drawn without blending and a
// picture scaled once and then copied show exactly what SDL's blended fill and scaled copy
// of the same rectangle show, on the window's pixel format and on the screenshots'.
#include "platform/desktop/ui_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/png_file.h"
#include "platform/desktop/sdl_library.h"

namespace Larkspur::Platform::Desktop {
namespace {

constexpr int Width = 300;
constexpr int Height = 400;
const std::string Picture = "art/mods/garden_snail.png";  // 512x288, drawn smaller or larger

// A software renderer on a surface of `format`, as the window's (the X server's 24-bit
// pixels) or the screenshots' (RGBA).
struct Canvas {
    explicit Canvas(Uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    [[nodiscard]] bool SamePixels(const Canvas& other) const {
        for (int y = 0; y < Height; ++y) {
            const auto* a = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            const auto* b =
                static_cast<const Uint8*>(other.surface->pixels) + y * other.surface->pitch;
            if (std::memcmp(a, b, Width * 4) != 0) {
                return false;
            }
        }
        return true;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

struct Case {
    const char* name;
    Engine::Rect rect;  // screen pixels, y up
    Engine::Color color;
    bool clipped = false;
    Engine::Rect clip;
};

// Fractional places and sizes, a tint, a picture reaching out of the output, one a clip cuts.
const Case Cases[] = {
    {"smaller at a fraction of a pixel", {20.4f, 37.7f, 173.3f, 97.6f}, {1, 1, 1, 1}, false, {}},
    {"larger", {3, 5, 290.5f, 380.25f}, {1, 1, 1, 1}, false, {}},
    {"tinted and faded", {30, 30, 200, 120}, {0.78f, 0.78f, 0.78f, 0.5f}, false, {}},
    {"out of the output", {-40.5f, 250, 200, 180}, {1, 1, 1, 1}, false, {}},
    {"cut by a clip", {10, 10, 250, 140}, {1, 1, 1, 1}, true, {50, 40, 100, 60}},
    {"inside its clip", {60, 60, 100, 60}, {1, 1, 1, 1}, true, {50, 40, 150, 100}},
};

class UiRendererTest : public ::testing::TestWithParam<Uint32> {
protected:
    UiRendererTest() { log.SetEchoToStderr(false); }

    // The backdrop (an opaque fill over the whole screen), then `item`, by the painter.
    void Paint(Canvas& canvas, DrawItem item) {
        UiRenderer painter(canvas.renderer, fonts, measurer, assets, &log);
        DrawList list;
        DrawItem backdrop;
        backdrop.rect = {0, 0, Width, Height};
        backdrop.color = {0.2f, 0.5f, 0.3f, 1};
        list.items = {backdrop, item};
        painter.Draw(list, {}, Height, {0, 0, 0, 1});
        SDL_RenderPresent(canvas.renderer);
    }
    // The same with SDL's plain calls: a blended fill, a scaled copy of the file's texture.
    void Reference(Canvas& canvas, const Case& c, bool sprite) {
        SDL_Renderer* r = canvas.renderer;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 51, 128, 77, 255);
        const SDL_FRect whole{0, 0, Width, Height};
        SDL_RenderFillRectF(r, &whole);
        if (c.clipped) {
            const SDL_Rect clip{static_cast<int>(c.clip.x),
                                static_cast<int>(Height - c.clip.YMax()),
                                static_cast<int>(c.clip.width), static_cast<int>(c.clip.height)};
            SDL_RenderSetClipRect(r, &clip);
        }
        const SDL_FRect dst{c.rect.x, Height - c.rect.YMax(), c.rect.width, c.rect.height};
        const auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        if (sprite) {
            std::string error;
            SDL_Surface* picture = LoadPng(assets + "/" + Picture, error);
            ASSERT_NE(picture, nullptr) << error;
            SDL_Texture* texture = SDL_CreateTextureFromSurface(r, picture);
            SDL_FreeSurface(picture);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, channel(c.color.r), channel(c.color.g),
                                   channel(c.color.b));
            SDL_SetTextureAlphaMod(texture, channel(c.color.a));
            SDL_RenderCopyF(r, texture, nullptr, &dst);
            SDL_RenderPresent(r);
            SDL_DestroyTexture(texture);
        } else {
            SDL_SetRenderDrawColor(r, channel(c.color.r), channel(c.color.g), channel(c.color.b),
                                   channel(c.color.a));
            SDL_RenderFillRectF(r, &dst);
            SDL_RenderPresent(r);
        }
    }

    SdlLibrary sdl{0};
    Engine::Log log;
    FontSet fonts{&log};
    FontTextMeasurer measurer{fonts};
    std::string assets = std::string(LARKSPUR_SOURCE_DIR) + "/assets";
    Engine::Sprite sprite{Picture, 512, 288};
};

TEST_P(UiRendererTest, APictureShowsThePixelsOfSdlsScaledCopy) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        Canvas painted(GetParam());
        Canvas reference(GetParam());
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.sprite = &sprite;
        item.rect = c.rect;
        item.color = c.color;
        item.clipped = c.clipped;
        item.clip = c.clip;
        Paint(painted, item);
        Reference(reference, c, true);
        EXPECT_TRUE(painted.SamePixels(reference));
    }
}

TEST_P(UiRendererTest, AFillShowsThePixelsOfSdlsBlendedFill) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        Canvas painted(GetParam());
        Canvas reference(GetParam());
        DrawItem item;
        item.rect = c.rect;
        item.color = c.color;
        item.clipped = c.clipped;
        item.clip = c.clip;
        Paint(painted, item);
        Reference(reference, c, false);
        EXPECT_TRUE(painted.SamePixels(reference));
    }
}

INSTANTIATE_TEST_SUITE_P(WindowAndScreenshot, UiRendererTest,
                         ::testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGBA32));

}  // namespace
}  // namespace Larkspur::Platform::Desktop
