#pragma once

namespace Engine {

// An asset: read-only data the scene references (sprites, audio clips, the catalogue).
class Asset {
public:
    virtual ~Asset() = default;
};

}  // namespace Engine
