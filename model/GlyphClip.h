#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels copied out of a cell: a rectangle of strip colours and mask levels, in the cell's
// coordinates. A pixel the copied area did not cover in a layer has no value there (-1), so
// pasting leaves that layer's pixel as it is.
struct GlyphClip {
    int Width = 0;
    int Height = 0;
    // Where the copied area began in its cell; pasted without a selection, it goes there again.
    int X = 0;
    int Y = 0;
    std::vector<int64_t> Colors;  // 0x00BBGGRR or -1
    std::vector<int> Levels;      // 0..31 or -1

    GlyphClip() = default;
    GlyphClip(int width, int height)
        : Width(width),
          Height(height),
          Colors(static_cast<size_t>(width) * height, -1),
          Levels(static_cast<size_t>(width) * height, -1) {}
    bool Empty() const { return Width <= 0 || Height <= 0; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * Width + x; }
};
