#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {
class Log;
}  // namespace Engine

namespace Larkspur::Platform::Desktop {

// The pictures one renderer draws, as its textures: each decoded from its file on first use
// and kept; one that cannot be read is reported once and has no texture.
//
// SDL's software renderer scales a picture on every copy (a linear filter over the whole
// file, most of a frame's drawing when a list of pictures scrolls). So where that renderer
// would scale the whole picture, the picture is scaled once into a texture of the size it
// shows at, with the renderer's own copy, and then copied pixel for pixel: the same pixels
// (SDL scales into a picture of that size and blends that in too), without the scaling.
// Where a clip cuts the picture, SDL scales only the part that shows, which gives other
// pixels at the cut: that copy stays SDL's. Main thread; destroy before the renderer.
class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, std::filesystem::path assetsFolder, Engine::Log* log);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The picture at `path` (relative to the assets folder, or absolute), or null.
    [[nodiscard]] SDL_Texture* Texture(const std::string& path);
    // The picture scaled to `size` (its width and height) as a texture to copy without
    // scaling, or null where it is not worth it (no scaling) or not SDL's software renderer.
    [[nodiscard]] SDL_Texture* Scaled(const std::string& path, int width, int height);

    // Drops the scaled copies when there are many; textures handed out before may go.
    void Trim();

    // Grows whenever a texture handed out before may have gone (and its address be used
    // again): a picture compared by its texture must then be drawn again.
    [[nodiscard]] std::uint64_t Generation() const { return generation; }

private:
    struct Picture {
        SDL_Texture* texture = nullptr;                          // null: could not be read
        std::unordered_map<std::uint64_t, SDL_Texture*> scaled;  // by width << 32 | height
    };

    Picture& Find(const std::string& path);

    SDL_Renderer* renderer;
    std::filesystem::path assetsFolder;
    Engine::Log* log;
    bool software = false;
    std::unordered_map<std::string, Picture> pictures;
    std::size_t scaledCount = 0;
    std::uint64_t generation = 0;
};

}  // namespace Larkspur::Platform::Desktop
