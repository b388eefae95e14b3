#include "platform/desktop/ui_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/ui/rich_text.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/overlay_label.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Past this many cached glyph images (a few MB) the cache starts again.
constexpr std::size_t GlyphCacheLimit = 6000;

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Screen pixels (y up) to the renderer's (y down).
SDL_FRect ToSdl(const Engine::Rect& rect, int screenHeight) {
    return SDL_FRect{rect.x, static_cast<float>(screenHeight) - rect.YMax(), rect.width,
                     rect.height};
}

}  // namespace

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
                      int screenWidth, int screenHeight, Engine::Color background) {
    (void)screenWidth;
    SetClip(false, {}, screenHeight);
    SDL_SetRenderDrawColor(renderer, Channel(background.r), Channel(background.g),
                           Channel(background.b), 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Desktop::DrawItem& item : list.items) {
        SetClip(item.clipped, item.clip, screenHeight);
        DrawItem(item, screenHeight);
    }
    SetClip(false, {}, screenHeight);
    for (const OverlayShape& shape : overlays) {
        DrawShape(shape, screenHeight);
    }
}

void UiRenderer::SetClip(bool clipped, const Engine::Rect& clip, int screenHeight) {
    if (!clipped) {
        if (clipOn) {
            SDL_RenderSetClipRect(renderer, nullptr);
            clipOn = false;
        }
        return;
    }
    const int x0 = static_cast<int>(std::floor(clip.x));
    const int x1 = static_cast<int>(std::ceil(clip.XMax()));
    const int top = static_cast<int>(std::floor(static_cast<float>(screenHeight) - clip.YMax()));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(screenHeight) - clip.y));
    // An empty clip must still clip everything: SDL takes a zero-sized rectangle as "none".
    const SDL_Rect rect{x0, top, std::max(1, x1 - x0), std::max(1, bottom - top)};
    SDL_RenderSetClipRect(renderer, &rect);
    clipOn = true;
}

void UiRenderer::FillRect(const Engine::Rect& rect, Engine::Color color, int screenHeight) {
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) {
        return;
    }
    const Uint8 alpha = Channel(color.a);
    SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
    // An opaque fill is a plain fill: the same pixels as blending at full alpha, without
    // SDL's per-pixel blend.
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect r = ToSdl(rect, screenHeight);
    SDL_RenderFillRectF(renderer, &r);
}

void UiRenderer::DrawItem(const Desktop::DrawItem& item, int screenHeight) {
    switch (item.kind) {
        case DrawItem::Kind::Fill:
            FillRect(item.rect, item.color, screenHeight);
            break;
        case DrawItem::Kind::Sprite:
            DrawSprite(item, screenHeight);
            break;
        case DrawItem::Kind::Text:
            DrawText(item, screenHeight);
            break;
    }
}

void UiRenderer::DrawSprite(const Desktop::DrawItem& item, int screenHeight) {
    const std::string& path = item.sprite->Path();
    SDL_Texture* texture = sprites.Texture(path);
    if (texture == nullptr) {
        FillRect(item.rect, item.color, screenHeight);
        return;
    }
    Engine::Rect place = item.rect;
    if (item.preserveAspect) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w > 0 && h > 0) {
            const float fit =
                std::min(place.width / static_cast<float>(w), place.height / static_cast<float>(h));
            const float width = static_cast<float>(w) * fit;
            const float height = static_cast<float>(h) * fit;
            place = {place.x + (place.width - width) / 2, place.y + (place.height - height) / 2,
                     width, height};
        }
    }
    const SDL_FRect dst = ToSdl(place, screenHeight);
    // The software renderer places a copy at its rectangle's whole pixels.
    const SDL_Rect pixels{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                          static_cast<int>(dst.h)};
    if (SDL_Texture* scaled = ScaledUncut(item, pixels)) {
        texture = scaled;
    }
    SDL_SetTextureColorMod(texture, Channel(item.color.r), Channel(item.color.g),
                           Channel(item.color.b));
    SDL_SetTextureAlphaMod(texture, Channel(item.color.a));
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
}

SDL_Texture* UiRenderer::ScaledUncut(const Desktop::DrawItem& item, const SDL_Rect& pixels) {
    // SDL cuts a scaled copy that reaches out of the output after scaling it whole, and one
    // cut by the clip before: only the latter gives other pixels than the whole picture.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const SDL_Rect onOutput{pixels.x + viewport.x, pixels.y + viewport.y, pixels.w, pixels.h};
    const bool outside = onOutput.x < 0 || onOutput.y < 0 ||
                         onOutput.x + onOutput.w > outputWidth ||
                         onOutput.y + onOutput.h > outputHeight;
    const SDL_Rect screen{0, 0, viewport.w, viewport.h};
    SDL_Rect clip = screen;
    if (item.clipped) {
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_IntersectRect(&clip, &screen, &clip);
    }
    SDL_Rect shown{};
    const bool whole = SDL_IntersectRect(&pixels, &clip, &shown) == SDL_TRUE &&
                       shown.w == pixels.w && shown.h == pixels.h;
    if (!outside && !whole) {
        return nullptr;
    }
    return sprites.Scaled(item.sprite->Path(), pixels.w, pixels.h);
}

const UiRenderer::Glyph* UiRenderer::GlyphFor(const Engine::PlacedGlyph& placed, int pixelSize64,
                                              int quarter) {
    const std::uint64_t key = static_cast<std::uint64_t>(placed.glyph) |
                              static_cast<std::uint64_t>(placed.face & 0x3FF) << 32 |
                              static_cast<std::uint64_t>(quarter & 3) << 42 |
                              static_cast<std::uint64_t>(pixelSize64 & 0xFFFFF) << 44;
    if (const auto found = glyphs.find(key); found != glyphs.end()) {
        return found->second.texture != nullptr ? &found->second : nullptr;
    }
    if (glyphs.size() >= GlyphCacheLimit) {
        for (auto& [k, glyph] : glyphs) {
            SDL_DestroyTexture(glyph.texture);
        }
        glyphs.clear();
    }
    Glyph glyph;
    FontSet::Bitmap bitmap;
    if (fonts.Render(placed.face, placed.glyph, pixelSize64, quarter * 16, bitmap) &&
        bitmap.width > 0 && bitmap.height > 0) {
        // White, with the coverage as alpha: the texture's colour mod gives the text's colour.
        if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height,
                                                                  32, SDL_PIXELFORMAT_ARGB8888)) {
            for (int y = 0; y < bitmap.height; ++y) {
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
    const auto placedGlyph = glyphs.emplace(key, glyph).first;
    return placedGlyph->second.texture != nullptr ? &placedGlyph->second : nullptr;
}

void UiRenderer::DrawText(const Desktop::DrawItem& item, int screenHeight) {
    Engine::RichText& text = *item.text;
    const Engine::RichTextMarkup& markup = text.Markup();
    DrawLayout(markup, text.Layout(), item.scale, item.shade, item.alphaScale, screenHeight);
}

void UiRenderer::DrawLayout(const Engine::RichTextMarkup& markup, const Engine::TextLayout& layout,
                            float scale, float shade, float alphaScale, int screenHeight) {
    const float screenH = static_cast<float>(screenHeight);
    const auto colorOf = [&](const Engine::GlyphStyle& style) {
        return Engine::Color{style.color.r * shade, style.color.g * shade, style.color.b * shade,
                             style.color.a * alphaScale};
    };
    // Each glyph at the pen position the layout gave it, scaled: the advances drawn are the
    // advances measured, at every scale. Pens fall to a quarter pixel (the glyph is rendered
    // shifted by that quarter), so small text keeps even spacing instead of whole-pixel jumps.
    for (const Engine::PlacedGlyph& placed : layout.glyphs) {
        const Engine::GlyphStyle& style = markup.styles[static_cast<std::size_t>(placed.character)];
        const Engine::Color color = colorOf(style);
        if (color.a <= 0) {
            continue;
        }
        const int size64 = std::max(64, static_cast<int>(std::lround(style.size * scale * 64)));
        const long quarters = std::lround(placed.origin.x * scale * 4);
        const auto pen = static_cast<float>(quarters >> 2);  // floor, negative pens too
        if (const Glyph* glyph = GlyphFor(placed, size64, static_cast<int>(quarters & 3))) {
            SDL_SetTextureColorMod(glyph->texture, Channel(color.r), Channel(color.g),
                                   Channel(color.b));
            SDL_SetTextureAlphaMod(glyph->texture, Channel(color.a));
            const SDL_FRect dst{
                pen + static_cast<float>(glyph->left),
                std::round(screenH - placed.origin.y * scale) - static_cast<float>(glyph->top),
                static_cast<float>(glyph->width), static_cast<float>(glyph->height)};
            SDL_RenderCopyF(renderer, glyph->texture, nullptr, &dst);
        }
    }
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
            const float under = baseline - std::max(1.0f, style.size * scale * 0.12f);
            FillRect({box.x * scale, under - thickness, box.width * scale, thickness}, color,
                     screenHeight);
        }
    }
}

void UiRenderer::DrawShape(const OverlayShape& shape, int screenHeight) {
    if (shape.text.empty()) {
        FillRect(shape.rect, shape.color, screenHeight);
        return;
    }
    // Overlay labels are laid out by the same measurer, in pixels, made to fit their boxes.
    const FittedLabel label = FitLabel(shape, measurer);
    DrawLayout(label.markup, label.layout, 1, 1, 1, screenHeight);
}

}  // namespace Larkspur::Platform::Desktop
