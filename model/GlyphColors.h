#pragma once

#include <cstdint>

// Colours and mask levels as the console holds them. A strip pixel keeps five bits per
// component; a mask pixel is a grey whose top five bits are the level (31 - level when the mask
// is drawn inverted). Colours are 0x00BBGGRR.
namespace GlyphColors {

constexpr int kMaxLevel = 31;

// How a 5-bit component is written back as eight bits: (c * 8) + (c div 4), so 0 stays 0 and
// 31 becomes 255, and reading it again gives the same five bits.
constexpr uint32_t Expand5(uint32_t c5) {
    return c5 * 8 + c5 / 4;
}

// The colour the console shows for any colour: every component cut to its top five bits.
constexpr uint32_t Snap(uint32_t color) {
    return Expand5((color & 0xFF) >> 3) | Expand5(((color >> 8) & 0xFF) >> 3) << 8 |
           Expand5(((color >> 16) & 0xFF) >> 3) << 16;
}

// The level a mask pixel holds, 0 (background) to 31 (full coverage).
constexpr int LevelOf(uint32_t maskPixel, bool invertMask) {
    const int v = static_cast<int>((maskPixel & 0xFF) >> 3);
    return invertMask ? kMaxLevel - v : v;
}

// The grey that stores a level (clamped to 0..31).
constexpr uint32_t MaskPixelOf(int level, bool invertMask) {
    const int clamped = level < 0 ? 0 : (level > kMaxLevel ? kMaxLevel : level);
    const uint32_t g = Expand5(static_cast<uint32_t>(invertMask ? kMaxLevel - clamped : clamped));
    return g | g << 8 | g << 16;
}

}  // namespace GlyphColors
