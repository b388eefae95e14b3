/*
 * Turns draw items and overlay shapes into a flat list of fills and texture copies, then replays
 * that list on the renderer. Plan trims the caches, reads the viewport into `output`, and adds
 * each thing between BeginPainting and EndPainting, which keeps paintings and areas at matching
 * indexes. Both forms of Paint replay the operations through RunOps, one over the whole frame and
 * one inside given regions. Operations hold bare texture pointers into the glyph and sprite
 * caches, so a plan has to be painted before the next Plan may trim them.
 */
#include "platform/desktop/ui_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/ui/rich_text.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Past this many cached glyph images (a few MB) the cache starts again.
constexpr std::size_t GlyphCacheLimit = 6000;
// Overlay labels kept laid out (an ad has a handful; a language switch makes new ones).
constexpr std::size_t LabelCacheLimit = 64;

// Clamping comes first, so a colour shaded past 1 saturates instead of wrapping round: 1.2 gives
// 255, and 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// FNV-1a over the bytes of what a painting paints.
class Fingerprint {
public:
    // Hashes the raw bytes, so T must be trivially copyable, and padding inside it would make
    // equal values differ. EndPainting therefore adds an op's parts one by one. A texture counts
    // by its address, which is why plans also carry a generation.
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) {
            hash = (hash ^ b) * 1099511628211ULL;
        }
    }
    [[nodiscard]] std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ULL;
};

// The pixels an op covers as SDL's software renderer places it: at its rectangle's whole
// pixels, a fill at least one pixel wide and high.
PixelRect PixelsOf(const PaintList::Op& op) {
    // The casts drop the fraction: x 10.7 with width 20.9 covers 20 pixels from 10. A fill 0.4
    // high still counts as one row, while a picture that thin covers nothing.
    PixelRect pixels{static_cast<int>(op.x), static_cast<int>(op.y), static_cast<int>(op.width),
                     static_cast<int>(op.height)};
    if (op.texture == nullptr) {
        pixels.width = std::max(pixels.width, 1);
        pixels.height = std::max(pixels.height, 1);
    }
    return pixels;
}

SDL_Rect ToSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// A clip (screen pixels, y up) as the renderer's whole pixels, y down.
PixelRect ClipPixels(const Engine::Rect& clip, int screenHeight) {
    // Edges move outward, so a partly covered pixel stays visible. Turning y over swaps the edges:
    // on a screen 100 high, a clip from y 10.5 to 30.5 has its top at floor(69.5) = 69 and its
    // bottom at ceil(89.5) = 90, 21 rows.
    const int x0 = static_cast<int>(std::floor(clip.x));
    const int x1 = static_cast<int>(std::ceil(clip.XMax()));
    const int top = static_cast<int>(std::floor(static_cast<float>(screenHeight) - clip.YMax()));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(screenHeight) - clip.y));
    // An empty clip must still clip everything: SDL takes a zero-sized rectangle as "none".
    return {x0, top, std::max(1, x1 - x0), std::max(1, bottom - top)};
}

// Whether painting `index` is one opaque fill over all of `region`.
bool CoversOpaquely(const PaintList& plan, std::size_t index, const PixelRect& region) {
    // With a single op the bounds are that op's own rectangle, not the hull of several with gaps
    // between. They are already cut to the clip and the screen, so containing the region means
    // that the clip lets the whole fill through. Pictures do not qualify, as their pixels may be
    // see-through.
    const PaintList::Painting& painting = plan.paintings[index];
    if (painting.opCount != 1) {
        return false;
    }
    const PaintList::Op& op = plan.ops[painting.firstOp];
    return op.texture == nullptr && op.a == 255 && plan.areas[index].bounds.Contains(region);
}

// The fields after the text take the same number of bytes for each shape, so texts of different
// length cannot run into them and produce the same key. Floats compare by their bits: the
// slightest change of the rectangle makes a new label.
std::string LabelKey(const OverlayShape& shape) {
    std::string key = shape.text;
    const auto add = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    add(shape.rect);
    add(shape.color);
    add(shape.fontSize);
    add(shape.bold);
    add(shape.alignment);
    add(shape.oneLine);
    return key;
}

}  // namespace

// SDL reads the scale quality hint when a texture is created, so it has to be set before the first
// picture is loaded; constructing `sprites` loads none.
UiRenderer::UiRenderer(SDL_Renderer* sdlRenderer, FontSet& fontSet,
                       const FontTextMeasurer& textMeasurer, std::filesystem::path assets,
                       Engine::Log* logTo)
    : renderer(sdlRenderer),
      fonts(fontSet),
      measurer(textMeasurer),
      sprites(sdlRenderer, std::move(assets), logTo) {
    // Pictures are drawn smaller than their files on a phone-sized window: filter them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

UiRenderer::~UiRenderer() {
    for (auto& [key, glyph] : glyphs) {
        SDL_DestroyTexture(glyph.texture);
    }
}

void UiRenderer::Draw(const DrawList& list, const std::vector<OverlayShape>& overlays,
                      int screenHeight, Engine::Color background) {
    Paint(Plan(list, overlays, screenHeight), background);
}

PaintList UiRenderer::Plan(const DrawList& list, const std::vector<OverlayShape>& overlays,
                           int screenHeight) {
    // Caches are trimmed only here: a plan holds their textures until it is painted.
    if (glyphs.size() >= GlyphCacheLimit) {
        for (auto& [k, glyph] : glyphs) {
            SDL_DestroyTexture(glyph.texture);
        }
        glyphs.clear();
        // A new glyph texture may get the address of one just destroyed. The raised generation
        // shows that equal pointers in an older plan no longer mean equal pictures.
        ++glyphGeneration;
    }
    sprites.Trim();
    if (labels.size() >= LabelCacheLimit) {
        // No generation changes here: a plan takes positions, colours and glyph textures from a
        // label but keeps no pointer to the label itself.
        labels.clear();
    }
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    output.screenHeight = screenHeight;
    output.screen = {0, 0, viewport.w, viewport.h};
    output.onOutput = {viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_GetRendererOutputSize(renderer, &output.outputWidth, &output.outputHeight);

    PaintList plan;
    // Read after the trimming above, so it belongs to the textures this plan is about to use.
    // Planning from here on adds to the caches without dropping anything.
    plan.generation = Generation();
    // A starting capacity, not a limit: a text adds about one op a glyph, and the vector grows as
    // needed.
    plan.ops.reserve(list.items.size() * 4);
    plan.paintings.reserve(list.items.size() + overlays.size());
    for (const Desktop::DrawItem& item : list.items) {
        PlanItem(plan, item);
    }
    for (const OverlayShape& shape : overlays) {
        // Overlays are planned after the items and so lie on top of them, with no clip but the
        // screen.
        BeginPainting(plan, false, {});
        if (shape.text.empty()) {
            PlanFill(plan, shape.rect, shape.color);
        } else {
            // Overlay labels are laid out by the same measurer, in pixels, made to fit their
            // boxes.
            const FittedLabel& label = LabelFor(shape);
            PlanLayout(plan, label.markup, label.layout, 1, 1, 1);
        }
        EndPainting(plan, true);
    }
    return plan;
}

const FittedLabel& UiRenderer::LabelFor(const OverlayShape& shape) {
    // The returned reference holds until a later Plan clears the labels, as adding to an
    // unordered_map leaves its elements in place.
    std::string key = LabelKey(shape);
    if (const auto found = labels.find(key); found != labels.end()) {
        return found->second;
    }
    return labels.emplace(std::move(key), FitLabel(shape, measurer)).first->second;
}

void UiRenderer::BeginPainting(PaintList& plan, bool clipped, const Engine::Rect& clip) {
    PaintList::Painting painting;
    // A painting owns a contiguous run of ops from here on, so paintings cannot nest: each must be
    // ended before the next begins.
    painting.firstOp = plan.ops.size();
    painting.clipped = clipped;
    if (clipped) {
        painting.clip = ClipPixels(clip, output.screenHeight);
    }
    plan.paintings.push_back(painting);
}

void UiRenderer::EndPainting(PaintList& plan, bool exact) {
    PaintList::Painting& painting = plan.paintings.back();
    // With firstOp 5 and 8 ops now in the plan, this painting has ops 5 to 7, so 3. It may also
    // have none, as for a transparent fill; its area then stays empty and both forms of Paint pass
    // it by.
    painting.opCount = plan.ops.size() - painting.firstOp;
    const PixelRect visible =
        painting.clipped ? Intersect(painting.clip, output.screen) : output.screen;
    PaintedArea area;
    area.cutsExactly = exact;
    Fingerprint print;
    print.Add(painting.clipped);
    print.Add(painting.clip);
    for (std::size_t i = painting.firstOp; i < plan.ops.size(); ++i) {
        const PaintList::Op& op = plan.ops[i];
        const PixelRect pixels = PixelsOf(op);
        // Each op is cut to what shows before it is joined, so hidden parts do not widen the area.
        // The fingerprint takes the uncut pixels instead: a picture sliding under its clip changes
        // the print even if the visible bounds stay the same. A move from x 10.2 to 10.7 lands on
        // the same pixel and changes neither.
        area.bounds = Bound(area.bounds, Intersect(pixels, visible));
        print.Add(op.texture);
        print.Add(pixels);
        print.Add(op.r);
        print.Add(op.g);
        print.Add(op.b);
        print.Add(op.a);
    }
    area.print = print.Value();
    plan.areas.push_back(area);
}

void UiRenderer::PlanItem(PaintList& plan, const Desktop::DrawItem& item) {
    switch (item.kind) {
        case DrawItem::Kind::Fill:
            BeginPainting(plan, item.clipped, item.clip);
            PlanFill(plan, item.rect, item.color);
            EndPainting(plan, true);
            break;
        // Sprites open and close their own painting, because whether they cut exactly is known
        // only once their size and texture are chosen.
        case DrawItem::Kind::Sprite:
            PlanSprite(plan, item);
            break;
        case DrawItem::Kind::Text:
            BeginPainting(plan, item.clipped, item.clip);
            PlanLayout(plan, item.text->Markup(), item.text->Layout(), item.scale, item.shade,
                       item.alphaScale);
            EndPainting(plan, true);
            break;
    }
}

void UiRenderer::PlanFill(PaintList& plan, const Engine::Rect& rect, Engine::Color color) {
    // Adding no op leaves the painting empty, which the callers allow. Otherwise y turns over: on
    // a screen 800 high, a rectangle at y 100 and 50 high starts at 800 - 150 = 650 from the top.
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) {
        return;
    }
    plan.ops.push_back({nullptr, rect.x, static_cast<float>(output.screenHeight) - rect.YMax(),
                        rect.width, rect.height, Channel(color.r), Channel(color.g),
                        Channel(color.b), Channel(color.a)});
}

void UiRenderer::PlanSprite(PaintList& plan, const Desktop::DrawItem& item) {
    BeginPainting(plan, item.clipped, item.clip);
    const std::string& path = item.sprite->Path();
    SDL_Texture* texture = sprites.Texture(path);
    if (texture == nullptr) {
        PlanFill(plan, item.rect, item.color);
        EndPainting(plan, true);
        return;
    }
    int fileWidth = 0;
    int fileHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &fileWidth, &fileHeight);
    Engine::Rect place = item.rect;
    // Fits the picture inside the box and centres it: a 200 by 100 file in a 100 by 100 box gets
    // fit 0.5, so it shows at 100 by 50 with 25 free above and below. If the size query failed,
    // both sizes are still 0 and the check prevents a division by zero.
    if (item.preserveAspect && fileWidth > 0 && fileHeight > 0) {
        const float fit = std::min(place.width / static_cast<float>(fileWidth),
                                   place.height / static_cast<float>(fileHeight));
        const float width = static_cast<float>(fileWidth) * fit;
        const float height = static_cast<float>(fileHeight) * fit;
        place = {place.x + (place.width - width) / 2, place.y + (place.height - height) / 2, width,
                 height};
    }
    PaintList::Op op{texture,
                     place.x,
                     static_cast<float>(output.screenHeight) - place.YMax(),
                     place.width,
                     place.height,
                     Channel(item.color.r),
                     Channel(item.color.g),
                     Channel(item.color.b),
                     Channel(item.color.a)};
    const PixelRect pixels = PixelsOf(op);
    // SDL scales a copy that reaches out of the output whole and cuts it after, and one that
    // the clip cuts after cutting the file to match: only the latter gives other pixels than
    // the whole picture scaled, and only that one keeps SDL's scaling.
    const PixelRect onOutput{pixels.x + output.onOutput.x, pixels.y + output.onOutput.y,
                             pixels.width, pixels.height};
    // Tested on the output, not the viewport: with the viewport at x 20, a picture at x -10 lies
    // at 10 on the output, so it is cut by the viewport but not by the output's edge.
    const bool outside =
        !PixelRect{0, 0, output.outputWidth, output.outputHeight}.Contains(onOutput);
    const PixelRect visible =
        item.clipped ? Intersect(plan.paintings.back().clip, output.screen) : output.screen;
    bool exact = outside || visible.Contains(pixels) ||
                 (pixels.width == fileWidth && pixels.height == fileHeight);
    if (exact) {
        // The size asked for is the whole-pixel one, 40 for a width of 40.6, so that the software
        // renderer then has nothing left to scale. Null is normal when the picture already shows
        // at its file's size, and the cut stays exact. In the other null cases SDL scales while
        // drawing, so the painting is marked as cutting inexactly.
        if (SDL_Texture* scaled = sprites.Scaled(path, pixels.width, pixels.height)) {
            op.texture = scaled;
        } else {
            exact = pixels.width == fileWidth && pixels.height == fileHeight;
        }
    }
    plan.ops.push_back(op);
    EndPainting(plan, exact);
}

const UiRenderer::Glyph* UiRenderer::GlyphFor(const Engine::PlacedGlyph& placed, int pixelSize64,
                                              int quarter) {
    // The glyph takes the low 32 bits, the face the next 10, the quarter 2 and the size 20. Keys
    // stay distinct while faces are below 1024 and sizes below 1048576 sixty-fourths, which is
    // 16384 pixels.
    const std::uint64_t key = static_cast<std::uint64_t>(placed.glyph) |
                              static_cast<std::uint64_t>(placed.face & 0x3FF) << 32 |
                              static_cast<std::uint64_t>(quarter & 3) << 42 |
                              static_cast<std::uint64_t>(pixelSize64 & 0xFFFFF) << 44;
    if (const auto found = glyphs.find(key); found != glyphs.end()) {
        return found->second.texture != nullptr ? &found->second : nullptr;
    }
    Glyph glyph;
    FontSet::Bitmap bitmap;
    // Sizes and shifts are in 64ths of a pixel: quarter 3 becomes 48, or 0.75 of a pixel.
    if (fonts.Render(placed.face, placed.glyph, pixelSize64, quarter * 16, bitmap) &&
        bitmap.width > 0 && bitmap.height > 0) {
        // White, with the coverage as alpha: the texture's colour mod gives the text's colour.
        if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height,
                                                                  32, SDL_PIXELFORMAT_ARGB8888)) {
            for (int y = 0; y < bitmap.height; ++y) {
                // Rows are stepped by the surface's pitch, which may be larger than four bytes
                // times the width.
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
                for (int x = 0; x < bitmap.width; ++x) {
                    const Uint32 alpha =
                        bitmap.coverage[static_cast<std::size_t>(y * bitmap.width + x)];
                    row[x] = alpha << 24 | 0xFFFFFFu;
                }
            }
            glyph.texture = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
        }
        if (glyph.texture != nullptr) {
            SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
        }
        glyph.width = bitmap.width;
        glyph.height = bitmap.height;
        glyph.left = bitmap.left;
        glyph.top = bitmap.top;
    }
    // Glyphs without an image, such as spaces, are stored as well, so they are not rendered again
    // for each frame. Callers get null for them, and otherwise a pointer that holds until Plan
    // clears the cache.
    const auto placedGlyph = glyphs.emplace(key, glyph).first;
    return placedGlyph->second.texture != nullptr ? &placedGlyph->second : nullptr;
}

void UiRenderer::PlanLayout(PaintList& plan, const Engine::RichTextMarkup& markup,
                            const Engine::TextLayout& layout, float scale, float shade,
                            float alphaScale) {
    const auto screenH = static_cast<float>(output.screenHeight);
    const auto colorOf = [&](const Engine::GlyphStyle& style) {
        return Engine::Color{style.color.r * shade, style.color.g * shade, style.color.b * shade,
                             style.color.a * alphaScale};
    };
    // Each glyph at the pen position the layout gave it, scaled: the advances drawn are the
    // advances measured, at every scale. Pens fall to a quarter pixel (the glyph is rendered
    // shifted by that quarter), so small text keeps even spacing instead of whole-pixel jumps.
    for (const Engine::PlacedGlyph& placed : layout.glyphs) {
        // The character index from the layout picks the style, so markup and layout must come from
        // the same text.
        const Engine::GlyphStyle& style = markup.styles[static_cast<std::size_t>(placed.character)];
        const Engine::Color color = colorOf(style);
        if (color.a <= 0) {
            continue;
        }
        // The size in 64ths of a pixel, at least one whole pixel: a style of 12 at scale 1.5 gives
        // 1152, which is 18 pixels.
        const int size64 = std::max(64, static_cast<int>(std::lround(style.size * scale * 64)));
        // A pen at 10.3 gives 41 quarters: pixel 10 and quarter 1, drawn at 10.25. A pen at -0.3
        // gives -1: pixel -1 and quarter 3, drawn at -0.25, so the shift is never negative.
        const long quarters = std::lround(placed.origin.x * scale * 4);
        const auto pen = static_cast<float>(quarters >> 2);  // floor, negative pens too
        // Only x keeps quarters. The baseline is rounded to a whole pixel before the glyph's top
        // is taken off, so glyphs sharing a baseline stand on the same row.
        if (const Glyph* glyph = GlyphFor(placed, size64, static_cast<int>(quarters & 3))) {
            plan.ops.push_back(
                {glyph->texture, pen + static_cast<float>(glyph->left),
                 std::round(screenH - placed.origin.y * scale) - static_cast<float>(glyph->top),
                 static_cast<float>(glyph->width), static_cast<float>(glyph->height),
                 Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)});
        }
    }
    // Underlines come after the glyphs and so lie over their descenders. Each linked character
    // gets its own piece, as wide as its box and in its own colour, so a link broken over lines or
    // changing colour needs no special case.
    for (const Engine::TextLayoutLine& line : layout.lines) {
        const float baseline = line.baseline * scale;
        for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
            const Engine::GlyphStyle& style = markup.styles[static_cast<std::size_t>(i)];
            const Engine::Color color = colorOf(style);
            if (style.link < 0 || markup.characters[static_cast<std::size_t>(i)] == U'\n' ||
                color.a <= 0) {
                continue;
            }
            const Engine::Rect& box = layout.characterBoxes[static_cast<std::size_t>(i)];
            const float thickness = std::max(1.0f, std::round(style.size * scale * 0.06f));
            // Layout y points up, so the underline lies at smaller y. At size 20 and scale 1, the
            // thickness is round(1.2) = 1 and the gap 2.4, which puts the bar from 2.4 to 3.4
            // below the baseline.
            const float under = baseline - std::max(1.0f, style.size * scale * 0.12f);
            PlanFill(plan, {box.x * scale, under - thickness, box.width * scale, thickness}, color);
        }
    }
}

void UiRenderer::SetClip(const PixelRect* clip) {
    if (clip == nullptr) {
        SDL_RenderSetClipRect(renderer, nullptr);
    } else {
        const SDL_Rect rect = ToSdl(*clip);
        SDL_RenderSetClipRect(renderer, &rect);
    }
}

void UiRenderer::RunOps(const PaintList& plan, const PaintList::Painting& painting) {
    for (std::size_t i = painting.firstOp; i < painting.firstOp + painting.opCount; ++i) {
        const PaintList::Op& op = plan.ops[i];
        const SDL_FRect place{op.x, op.y, op.width, op.height};
        if (op.texture == nullptr) {
            SDL_SetRenderDrawColor(renderer, op.r, op.g, op.b, op.a);
            // An opaque fill is a plain fill: the same pixels as blending at full alpha,
            // without SDL's per-pixel blend.
            SDL_SetRenderDrawBlendMode(renderer,
                                       op.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderFillRectF(renderer, &place);
        } else {
            // Many ops share a texture, such as one letter in two colours, so the tint is set
            // before each copy and nothing relies on what an earlier op left.
            SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
            SDL_SetTextureAlphaMod(op.texture, op.a);
            SDL_RenderCopyF(renderer, op.texture, nullptr, &place);
        }
    }
}

void UiRenderer::Paint(const PaintList& plan, Engine::Color background) {
    SetClip(nullptr);
    SDL_SetRenderDrawColor(renderer, Channel(background.r), Channel(background.g),
                           Channel(background.b), 255);
    // SDL_RenderClear disregards the viewport, so output around a smaller viewport takes the
    // background too. The form that paints regions fills only inside the viewport.
    SDL_RenderClear(renderer);
    for (std::size_t i = 0; i < plan.paintings.size(); ++i) {
        const PaintList::Painting& painting = plan.paintings[i];
        if (plan.areas[i].bounds.Empty()) {
            continue;  // all of it falls outside its clip or the screen
        }
        SetClip(painting.clipped ? &painting.clip : nullptr);
        RunOps(plan, painting);
    }
    SetClip(nullptr);
}

void UiRenderer::Paint(const PaintList& plan, const std::vector<PixelRect>& regions,
                       Engine::Color background) {
    for (const PixelRect& region : regions) {
        // An opaque fill that covers the whole region sets every pixel of it, whatever lay
        // beneath: painting starts there (a screen's backdrop, a list's).
        std::size_t first = plan.paintings.size();
        // Searches from the topmost painting down. If painting 4 of 10 covers the region, the loop
        // stops with `first` at 5 and the step back below makes it 4. If painting 0 covers it, the
        // loop stops at 1, so 0 here means that none does and the background is needed.
        while (first > 0 && !CoversOpaquely(plan, first - 1, region)) {
            --first;
        }
        if (first == 0) {
            // As the whole frame's clear does it.
            SetClip(&region);
            SDL_SetRenderDrawColor(renderer, Channel(background.r), Channel(background.g),
                                   Channel(background.b), 255);
            // Replaces the old pixels instead of blending over them. The mode needs no restoring,
            // as RunOps sets it again before each fill.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            const SDL_Rect fill = ToSdl(region);
            SDL_RenderFillRect(renderer, &fill);
        } else {
            --first;
        }
        for (std::size_t i = first; i < plan.paintings.size(); ++i) {
            const PaintList::Painting& painting = plan.paintings[i];
            if (!plan.areas[i].bounds.Overlaps(region)) {
                continue;
            }
            // This cannot come out empty, which SDL would take as no clip at all: the painting's
            // bounds lie inside its clip, and they were just found to overlap the region.
            const PixelRect clip = painting.clipped ? Intersect(painting.clip, region) : region;
            SetClip(&clip);
            RunOps(plan, painting);
        }
    }
    // The clip belongs to the renderer and would otherwise stay at the last region for whatever is
    // drawn next.
    SetClip(nullptr);
}

}  // namespace Larkspur::Platform::Desktop
