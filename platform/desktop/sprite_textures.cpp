/*
 * Keeps one table for one SDL renderer, from a picture's path to its decoded texture and its
 * resized copies. Texture and Scaled both go through Find, which fills the table on first use,
 * failures included. Scaled adds copies on request and Trim drops them together, moving the
 * generation on. The decoded textures stay until the destructor, so a pointer from Texture
 * outlives a Trim while one from Scaled may not.
 */
#include "platform/desktop/sprite_textures.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "platform/desktop/png_file.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Past this many scaled copies (list pictures are some 70 KB each) they are made again.
constexpr std::size_t ScaledLimit = 96;

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* sdlRenderer, std::filesystem::path assets,
                               Engine::Log* logTo)
    : renderer(sdlRenderer), assetsFolder(std::move(assets)), log(logTo) {
    SDL_RendererInfo info{};
    // Both flags are needed: the scaled copies pay off on the software renderer, and they are made
    // by drawing into a target texture.
    software = SDL_GetRendererInfo(renderer, &info) == 0 &&
               (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
               (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SpriteTextures::~SpriteTextures() {
    for (auto& [path, picture] : pictures) {
        for (auto& [size, texture] : picture.scaled) {
            SDL_DestroyTexture(texture);
        }
        if (picture.texture != nullptr) {
            SDL_DestroyTexture(picture.texture);
        }
    }
}

SpriteTextures::Picture& SpriteTextures::Find(const std::string& path) {
    // The key is the path as passed, before the assets folder is put in front, so a relative and
    // an absolute path to one file make two entries.
    if (const auto found = pictures.find(path); found != pictures.end()) {
        return found->second;
    }
    std::filesystem::path file(path);
    if (file.is_relative()) {
        file = assetsFolder / file;
    }
    std::string error;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* picture = LoadPng(file, error)) {
        texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_FreeSurface(picture);
        if (texture == nullptr) {
            error = SDL_GetError();
        }
    }
    if (texture == nullptr) {
        if (log != nullptr) {
            log->Warning("The picture " + file.string() + " cannot be drawn: " + error);
        }
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // A failed load is stored too, with a null texture, so the file is neither read nor logged
    // again. The reference stays valid as the map grows, since unordered_map does not move its
    // elements.
    return pictures.emplace(path, Picture{texture, {}}).first->second;
}

void SpriteTextures::Trim() {
    if (scaledCount < ScaledLimit) {
        return;
    }
    for (auto& [path, picture] : pictures) {
        for (auto& [size, texture] : picture.scaled) {
            SDL_DestroyTexture(texture);
        }
        picture.scaled.clear();
    }
    scaledCount = 0;
    ++generation;
}

SDL_Texture* SpriteTextures::Texture(const std::string& path) {
    return Find(path).texture;
}

SDL_Texture* SpriteTextures::Scaled(const std::string& path, int width, int height) {
    Picture& picture = Find(path);
    int fileWidth = 0;
    int fileHeight = 0;
    Uint32 format = 0;
    // Null tells the caller to copy the file's own texture. The query must come before the size
    // comparison, which reads what it filled in.
    if (!software || picture.texture == nullptr || width <= 0 || height <= 0 ||
        SDL_QueryTexture(picture.texture, &format, nullptr, &fileWidth, &fileHeight) != 0 ||
        (width == fileWidth && height == fileHeight)) {
        return nullptr;
    }
    // Width 100 and height 50 give 100 * 2^32 + 50; both are positive here, so the halves cannot
    // mix.
    const std::uint64_t key =
        static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height);
    if (const auto found = picture.scaled.find(key); found != picture.scaled.end()) {
        return found->second;
    }
    // The renderer copies the picture, unblended and untinted, onto a target of the shown
    // size: what its scaled copy would first make of it before blending it in.
    SDL_Texture* scaled =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (scaled == nullptr) {
        return nullptr;
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    // Earlier drawing leaves its tint on the texture. The blend mode is put back below; the tint
    // is not, as UiRenderer sets it before each copy.
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
    const bool drawn = SDL_SetRenderTarget(renderer, scaled) == 0 &&
                       SDL_RenderCopy(renderer, picture.texture, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    if (!drawn) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    picture.scaled.emplace(key, scaled);
    ++scaledCount;
    return scaled;
}

}  // namespace Larkspur::Platform::Desktop
