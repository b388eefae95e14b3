#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace Engine {

// A picture asset: where its file lies and its size in pixels. The window loads the pixels
// from the file when it first draws it; layout needs only the size.
class Sprite : public Asset {
public:
    Sprite(std::string path, int pixelWidth, int pixelHeight)
        : path(std::move(path)), pixelWidth(pixelWidth), pixelHeight(pixelHeight) {}

    [[nodiscard]] const std::string& Path() const { return path; }
    [[nodiscard]] int PixelWidth() const { return pixelWidth; }
    [[nodiscard]] int PixelHeight() const { return pixelHeight; }
    [[nodiscard]] Vector2 PixelSize() const {
        return {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    }

private:
    std::string path;
    int pixelWidth;
    int pixelHeight;
};

}  // namespace Engine
