#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rich_text_markup.h"
#include "engine/ui/text_layout.h"
#include "platform/desktop/damage.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/overlay_label.h"
#include "platform/desktop/sprite_textures.h"
#include "platform/desktop/window_overlays.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {
class Log;
}  // namespace Engine

namespace Larkspur::Platform::Desktop {

class FontSet;
class FontTextMeasurer;

// A frame as the renderer's calls that paint it, grouped by what they paint (a draw item, an
// overlay shape), each group with its clip and the area it covers (see FindDamage).
struct PaintList {
    struct Op {
        SDL_Texture* texture = nullptr;  // null: a fill
        float x = 0;                     // where, in the renderer's pixels (y down)
        float y = 0;
        float width = 0;
        float height = 0;
        std::uint8_t r = 0;  // the fill's colour, or the texture's colour and alpha mods
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
    };
    struct Painting {
        std::size_t firstOp = 0;
        std::size_t opCount = 0;
        bool clipped = false;
        PixelRect clip;
    };
    std::vector<Op> ops;
    std::vector<Painting> paintings;
    std::vector<PaintedArea> areas;  // one a painting
    std::uint64_t generation = 0;    // the renderer's texture generation it was planned in
};

// Draws the UI model with one SDL renderer (the window's, or a software renderer on a surface
// for screenshots): filled rectangles and sprites with their colour and alpha, texts as the
// glyphs their layout placed (the shaping the layout measured; markup colours, links
// underlined), each glyph rendered by FreeType at the pixel size it shows at,
// clipping by masks, then the overlays. Coordinates are the Screen's pixels; the renderer's
// viewport is the screen. Sprites come from SpriteTextures (scaled once for SDL's software
// renderer); a sprite that cannot be read is drawn as its colour. An opaque fill is drawn
// without blending, which gives the same pixels at a fraction of the software renderer's work.
//
// A frame is planned first (Plan: what each thing paints and where), then painted whole or
// only in some regions of the screen (the window's damage): a region is painted as the whole
// frame paints it, pixel for pixel, where no painting that cuts inexactly crosses its edge
// (FindDamage sees to that).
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

    // The list and the overlays on the renderer's viewport (the screen, `screenHeight` high).
    // The plan holds this renderer's textures: paint it before the next Plan.
    [[nodiscard]] PaintList Plan(const DrawList& list, const std::vector<OverlayShape>& overlays,
                                 int screenHeight);
    // Clears to `background`, then paints the plan.
    void Paint(const PaintList& plan, Engine::Color background);
    // Paints the plan only inside `regions` (pixels of the viewport, not overlapping), each
    // cleared to `background` first.
    void Paint(const PaintList& plan, const std::vector<PixelRect>& regions,
               Engine::Color background);
    // Plans and paints the whole frame.
    void Draw(const DrawList& list, const std::vector<OverlayShape>& overlays, int screenHeight,
              Engine::Color background);

    [[nodiscard]] SDL_Renderer* Renderer() const { return renderer; }

private:
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };
    // What Plan knows of the renderer while it plans.
    struct Output {
        int screenHeight = 0;
        PixelRect screen;    // the viewport, at its own origin
        PixelRect onOutput;  // the viewport on the renderer's output
        int outputWidth = 0;
        int outputHeight = 0;
    };

    void PlanItem(PaintList& plan, const Desktop::DrawItem& item);
    void PlanSprite(PaintList& plan, const Desktop::DrawItem& item);
    // The ops of a laid-out text whose canvas unit is `scale` pixels, its markup colours
    // multiplied by `shade` (alpha by `alphaScale`).
    void PlanLayout(PaintList& plan, const Engine::RichTextMarkup& markup,
                    const Engine::TextLayout& layout, float scale, float shade, float alphaScale);
    void PlanFill(PaintList& plan, const Engine::Rect& rect, Engine::Color color);
    // Opens a painting; EndPainting closes it with its area. `exact` false: it cuts inexactly.
    void BeginPainting(PaintList& plan, bool clipped, const Engine::Rect& clip);
    void EndPainting(PaintList& plan, bool exact);
    void RunOps(const PaintList& plan, const PaintList::Painting& painting);
    void SetClip(const PixelRect* clip);
    [[nodiscard]] const Glyph* GlyphFor(const Engine::PlacedGlyph& glyph, int pixelSize64,
                                        int quarter);
    [[nodiscard]] const FittedLabel& LabelFor(const OverlayShape& shape);
    [[nodiscard]] std::uint64_t Generation() const {
        return glyphGeneration + sprites.Generation();
    }

    SDL_Renderer* renderer;
    FontSet& fonts;
    const FontTextMeasurer& measurer;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::uint64_t glyphGeneration = 0;
    SpriteTextures sprites;
    std::unordered_map<std::string, FittedLabel> labels;  // overlay labels by their shape
    Output output;
};

}  // namespace Larkspur::Platform::Desktop
