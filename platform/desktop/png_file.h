#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace Larkspur::Platform::Desktop {

// PNG pictures in and out of SDL surfaces, through libpng's simplified API. libpng rather
// than SDL_image: the app reads and writes PNG only, and SDL_image brings readers for JPEG,
// TIFF and WebP, seven libraries that the dynamic linker would load and relocate at every
// start for nothing (libpng is loaded anyway, FreeType uses it). Any thread.

// A new surface (the caller frees it) with B, G, R, A bytes, SDL's ARGB8888 on this machine:
// the renderers' own texture format, so a texture made from it is a plain copy rather than a
// conversion. Null with `error` saying why.
[[nodiscard]] SDL_Surface* LoadPng(const std::filesystem::path& file, std::string& error);

// Encodes `picture` (any pixel format) as an RGBA PNG into `png`; false with `error` saying
// why. Files are written by the caller, through the durable-file layer.
[[nodiscard]] bool EncodePng(SDL_Surface& picture, std::string& png, std::string& error);

}  // namespace Larkspur::Platform::Desktop
