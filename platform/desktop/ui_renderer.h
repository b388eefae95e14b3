#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rich_text_markup.h"
#include "engine/ui/text_layout.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/sprite_textures.h"
#include "platform/desktop/window_overlays.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace Engine {
class Log;
}  // namespace Engine

namespace Larkspur::Platform::Desktop {

class FontSet;
class FontTextMeasurer;

// Draws the UI model with one SDL renderer (the window's, or a software renderer on a surface
// for screenshots): filled rectangles and sprites with their colour and alpha, texts as the
// glyphs their layout placed (the shaping the layout measured; markup colours, links
// underlined), each glyph rendered by FreeType at the pixel size it shows at,
// clipping by masks, then the overlays. Coordinates are the Screen's pixels; the renderer's
// viewport is the screen. Sprites come from SpriteTextures (scaled once for SDL's software
// renderer); a sprite that cannot be read is drawn as its colour. An opaque fill is drawn
// without blending, which gives the same pixels at a fraction of the software renderer's work.
//
// It caches textures of its renderer, so it must be destroyed before the renderer. The fonts
// and the measurer must outlive it. Main thread.
class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, FontSet& fonts, const FontTextMeasurer& measurer,
               std::filesystem::path assetsFolder, Engine::Log* log);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears to `background`, then draws the list and the overlays on a screen of that size.
    void Draw(const DrawList& list, const std::vector<OverlayShape>& overlays, int screenWidth,
              int screenHeight, Engine::Color background);

    [[nodiscard]] SDL_Renderer* Renderer() const { return renderer; }

private:
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };

    void DrawItem(const Desktop::DrawItem& item, int screenHeight);
    void DrawSprite(const Desktop::DrawItem& item, int screenHeight);
    void DrawText(const Desktop::DrawItem& item, int screenHeight);
    // Draws a laid-out text whose canvas unit is `scale` pixels, its markup colours multiplied
    // by `shade` (alpha by `alphaScale`).
    void DrawLayout(const Engine::RichTextMarkup& markup, const Engine::TextLayout& layout,
                    float scale, float shade, float alphaScale, int screenHeight);
    void DrawShape(const OverlayShape& shape, int screenHeight);
    void FillRect(const Engine::Rect& rect, Engine::Color color, int screenHeight);
    void SetClip(bool clipped, const Engine::Rect& clip, int screenHeight);
    [[nodiscard]] const Glyph* GlyphFor(const Engine::PlacedGlyph& glyph, int pixelSize64,
                                        int quarter);
    // The picture scaled to `pixels` for a copy without scaling, where that gives the pixels
    // of SDL's scaled copy; else null.
    [[nodiscard]] SDL_Texture* ScaledUncut(const Desktop::DrawItem& item, const SDL_Rect& pixels);

    SDL_Renderer* renderer;
    FontSet& fonts;
    const FontTextMeasurer& measurer;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    SpriteTextures sprites;
    bool clipOn = false;
};

}  // namespace Larkspur::Platform::Desktop
