#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(Vector3 a, Vector3 b) = default;
};

// Colour with components in [0, 1].
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(Color a, Color b) = default;
};

// An axis-aligned rectangle: x, y is the lower-left corner (y grows upwards, as in the canvas).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] float XMax() const { return x + width; }
    [[nodiscard]] float YMax() const { return y + height; }
    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax();
    }
    [[nodiscard]] bool Overlaps(const Rect& o) const {
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

// The part both rectangles cover; zero-sized when they do not overlap.
[[nodiscard]] inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace Engine
