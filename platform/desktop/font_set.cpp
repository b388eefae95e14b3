#include "platform/desktop/font_set.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace Larkspur::Platform::Desktop {
namespace {

constexpr std::array<const char*, 4> FaceFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                  "DejaVuSans-Oblique.ttf",
                                                  "DejaVuSans-BoldOblique.ttf"};

// Faces open at this size until a caller asks for another.
constexpr int OpeningSize = 32;

}  // namespace

std::filesystem::path FontSet::DefaultFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

FontSet::FontSet(std::filesystem::path fontFolder) : folder(std::move(fontFolder)) {
    // The regular face is needed by the first frame anyway: a missing font fails at start.
    (void)At(Style::Regular, OpeningSize);
}

FontSet::~FontSet() {
    for (TTF_Font* face : faces) {
        if (face != nullptr) {
            TTF_CloseFont(face);
        }
    }
}

TTF_Font* FontSet::At(Style style, int pixelSize) {
    const auto i = static_cast<std::size_t>(style);
    pixelSize = std::max(pixelSize, 1);
    if (faces[i] == nullptr) {
        const auto file = folder / FaceFiles[i];
        faces[i] = TTF_OpenFont(file.c_str(), pixelSize);
        if (faces[i] == nullptr) {
            throw std::runtime_error("the font " + file.string() + " cannot be opened (" +
                                     TTF_GetError() +
                                     "); it comes with the Debian package fonts-dejavu-core");
        }
        TTF_SetFontHinting(faces[i], TTF_HINTING_LIGHT);
        sizes[i] = pixelSize;
    }
    if (sizes[i] != pixelSize) {
        TTF_SetFontSize(faces[i], pixelSize);
        sizes[i] = pixelSize;
    }
    return faces[i];
}

}  // namespace Larkspur::Platform::Desktop
