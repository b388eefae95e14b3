/*
 * Moves pictures between PNG data and SDL surfaces with libpng's two-step calls, reading from a
 * file and writing to memory. In both directions the libpng format and the surface's pixel format
 * name the same byte order, so libpng works directly on the surface's pixels. Failures release
 * what was acquired and leave their reason in `error`.
 */
#include "platform/desktop/png_file.h"

#include <SDL.h>
#include <png.h>

namespace Larkspur::Platform::Desktop {
namespace {

// libpng's words for a failure, or a fallback when it left none.
std::string Reason(const png_image& image, const char* otherwise) {
    return image.message[0] != '\0' ? image.message : otherwise;
}

}  // namespace

SDL_Surface* LoadPng(const std::filesystem::path& file, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        error = Reason(image, "not a PNG picture");
        png_image_free(&image);
        return nullptr;
    }
    // Set after the header is read and before the pixels are: libpng converts whatever the file
    // holds to this layout, which must match the surface's format below.
    image.format = PNG_FORMAT_BGRA;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                       static_cast<int>(image.height), 32, SDL_PIXELFORMAT_BGRA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        png_image_free(&image);
        return nullptr;
    }
    // libpng counts the row stride in components, SDL in bytes; with 8-bit channels the two are
    // equal, so the pitch serves as it is.
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        error = Reason(image, "the picture is damaged");
        png_image_free(&image);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // A finished read has already released libpng's own state, so only the surface is left to hand
    // over.
    return surface;
}

bool EncodePng(SDL_Surface& picture, std::string& png, std::string& error) {
    // The conversion makes a new surface, so the caller's picture stays untouched and only the
    // copy is freed here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        error = SDL_GetError();
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    // The first call measures, the second writes into a buffer of that size.
    png_alloc_size_t size = 0;
    bool written = png_image_write_to_memory(&image, nullptr, &size, 0, rgba->pixels, rgba->pitch,
                                             nullptr) != 0;
    if (written) {
        png.resize(size);
        written = png_image_write_to_memory(&image, png.data(), &size, 0, rgba->pixels, rgba->pitch,
                                            nullptr) != 0;
        // The second call sets `size` to the bytes it wrote, and the string is trimmed to that.
        png.resize(size);
    }
    if (!written) {
        error = Reason(image, "the picture cannot be encoded");
    }
    png_image_free(&image);
    SDL_FreeSurface(rgba);
    return written;
}

}  // namespace Larkspur::Platform::Desktop
