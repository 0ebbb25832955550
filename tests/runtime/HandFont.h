#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small QEB font laid out by hand: every table, pixel and level under the test's control,
// the RLE data made by the program's own encoder.
struct HandFont {
    std::string Name = "Hand";
    std::string Chars = "AB";
    std::vector<uint8_t> Widths = {2, 3};
    std::vector<int8_t> Left;   // empty: all 0
    std::vector<int8_t> Right;  // empty: all 0
    int Height = 2;
    std::vector<uint16_t> Strip;  // sum of Widths x Height GP32 words, row after row
    std::vector<uint8_t> Mask;    // levels of the mask, row after row; empty: no mask
    bool Rle = false;
    bool ShadowMask = false;
    bool Indents = true;
    uint16_t Transparent = 0x07C1;
    uint16_t ShadowColor = 0x0001;
    uint8_t DefaultWidth = 3;
    uint8_t DefaultHeight = 2;
    int8_t MaskWidthInc = 0;
    int8_t MaskHeightInc = 0;
    int8_t ShadowOX = 0;
    int8_t ShadowOY = 0;
    int8_t ShadowX = 0;
    int8_t ShadowY = 0;
    int8_t LineSep = 0;
    int8_t CharSep = 0;

    int Width() const;
    int MaskWidth() const { return Width() + static_cast<int>(Chars.size()) * MaskWidthInc; }
    int MaskHeight() const { return Height + MaskHeightInc; }
    std::string Build() const;
};

// A 5-bit-per-component GP32 word with intensity bit 1.
constexpr uint16_t Gp(unsigned r, unsigned g, unsigned b) {
    return static_cast<uint16_t>(r << 11 | g << 6 | b << 1 | 1);
}
