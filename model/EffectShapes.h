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
    Plane(int width, int height) { Reset(width, height); }

    // Every level 0 at the new size; the storage is kept, so planes reused cell after cell do
    // not allocate.
    void Reset(int width, int height) {
        Width = width > 0 && height > 0 ? width : 0;
        Height = width > 0 && height > 0 ? height : 0;
        Levels.assign(static_cast<size_t>(Width) * Height, 0);
    }

    uint8_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= Width || y >= Height ? 0 : Levels[Index(x, y)];
    }
    uint8_t& operator()(int x, int y) { return Levels[Index(x, y)]; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * Width + x; }
};

// Working storage the shape operations reuse from call to call.
struct ShapeScratch {
    std::vector<Plane> Widened;
    std::vector<int> Sums;
    std::vector<int> Column;
};

// Every pixel within radius of a pixel of the shape (any level above 0) becomes 255: within a
// square of side 2r+1 (square corners), or within the disc dx^2 + dy^2 <= r^2 (round corners).
void Dilate(const Plane& shape, int radius, bool round, Plane& out, ShapeScratch& scratch);

// The shape moved by (dx, dy); what moves out of the rectangle is lost.
void Shift(const Plane& shape, int dx, int dy, Plane& out);

// Mean of the (2r+1) x (2r+1) square around every pixel, rounded: a soft edge r pixels wide
// on either side of the shape's edge. Radius 0 copies the shape.
void BoxBlur(const Plane& shape, int radius, Plane& out, ShapeScratch& scratch);

// 255 on the shape; around it, up to radius pixels away (Euclidean distance d to the nearest
// shape pixel), the level 255 * (radius + 1 - d) / (radius + 1), fading outwards; 0 beyond.
void Halo(const Plane& shape, int radius, Plane& out, ShapeScratch& scratch);
