#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A rectangle of levels, 0 (nothing) to 255 (full), row after row: the shapes the effects are
// built from. Outside its rectangle a plane reads as 0.
struct Plane {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Levels;

    Plane() = default;
    Plane(int width, int height) : Width(width), Height(height), Levels(Size(width, height), 0) {}

    uint8_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= Width || y >= Height ? 0 : Levels[Index(x, y)];
    }
    uint8_t& operator()(int x, int y) { return Levels[Index(x, y)]; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * Width + x; }

  private:
    static size_t Size(int width, int height) {
        return width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    }
};

// Every pixel within radius of a pixel of the shape (any level above 0) becomes 255: within a
// square of side 2r+1 (square corners), or within the disc dx^2 + dy^2 <= r^2 (round corners).
Plane Dilate(const Plane& shape, int radius, bool round);

// The shape moved by (dx, dy); what moves out of the rectangle is lost.
Plane Shift(const Plane& shape, int dx, int dy);

// Mean of the (2r+1) x (2r+1) square around every pixel, rounded: a soft edge r pixels wide
// on either side of the shape's edge. Radius 0 returns the shape.
Plane BoxBlur(const Plane& shape, int radius);

// 255 on the shape; around it, up to radius pixels away (Euclidean distance d to the nearest
// shape pixel), the level 255 * (radius + 1 - d) / (radius + 1), fading outwards; 0 beyond.
Plane Halo(const Plane& shape, int radius);
