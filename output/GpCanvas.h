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
