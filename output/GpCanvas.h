#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A screen of GP32 colour words, row after row from the top: what a GP32 program draws into.
struct GpCanvas {
    int Width = 320;
    int Height = 240;
    std::vector<uint16_t> Words;

    GpCanvas() : Words(static_cast<size_t>(Width) * Height, 0) {}
    GpCanvas(int width, int height, uint16_t fill = 0)
        : Width(width), Height(height), Words(static_cast<size_t>(width) * height, fill) {}

    uint16_t At(int x, int y) const { return Words[static_cast<size_t>(y) * Width + x]; }
    uint16_t& At(int x, int y) { return Words[static_cast<size_t>(y) * Width + x]; }
};

// A picture to draw behind the text: 0xAARRGGBB pixels (alpha not premultiplied), row after
// row from the top.
struct ArgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
};

// The GP32 colour word of a 0x00BBGGRR colour, each component reduced to its top five bits
// (no rounding, no dithering), intensity bit 1.
uint16_t ColorToGpWord(uint32_t color);

// Fills the canvas with a 0x00BBGGRR background colour.
void FillCanvas(GpCanvas& canvas, uint32_t background);
// Fills the canvas with the background colour, then draws the picture at the top-left corner at
// its own size, clipped to the canvas: each pixel composited over the background colour by its
// alpha, (p * a + bg * (255 - a) + 127) div 255 per 8-bit component, then reduced to 5 bits.
void FillCanvas(GpCanvas& canvas, uint32_t background, const ArgbPicture& picture);

// How a 5-bit component shows on an 8-bit display: (c * 8) + (c div 4).
inline uint8_t Gp32ComponentTo8(unsigned c5) {
    return static_cast<uint8_t>(c5 * 8 + c5 / 4);
}

// The 0x00BBGGRR colour a GP32 colour word shows as.
inline uint32_t Gp32ToColor(uint16_t word) {
    const uint32_t r = Gp32ComponentTo8((word >> 11) & 31);
    const uint32_t g = Gp32ComponentTo8((word >> 6) & 31);
    const uint32_t b = Gp32ComponentTo8((word >> 1) & 31);
    return r | g << 8 | b << 16;
}
