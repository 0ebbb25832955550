/*
 * Holds a picture as one flat buffer, compared by size and content. At and Set do not check
 * bounds, so callers must keep to coordinates that Contains accepts.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture in memory: 0x00BBGGRR pixels, row after row from the top, as surfaces read them.
struct PixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;

    PixelImage() = default;
    // Negative sizes become 0 before the buffer is sized, because Width and Height are declared
    // ahead of Pixels.
    PixelImage(int width, int height, uint32_t fill = 0)
        : Width(width < 0 ? 0 : width),
          Height(height < 0 ? 0 : height),
          Pixels(static_cast<size_t>(Width) * static_cast<size_t>(Height), fill) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    uint32_t At(int x, int y) const { return Pixels[Index(x, y)]; }
    void Set(int x, int y, uint32_t color) { Pixels[Index(x, y)] = color; }

  private:
    // Widened before multiplying, so a large picture cannot overflow int.
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x);
    }
};

inline bool operator==(const PixelImage& a, const PixelImage& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Pixels == b.Pixels;
}
inline bool operator!=(const PixelImage& a, const PixelImage& b) {
    return !(a == b);
}
