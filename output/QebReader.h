#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "output/QebFormat.h"

// Number of the failure raised for bytes that are not a sound QEB font.
constexpr int32_t kQebInvalidFormatError = 321;

// A QEB font file, every field as stored, with its strip and mask decoded.
struct QebFont {
    // Header.
    uint8_t Version = 0;
    uint16_t Flags = 0;    // QebFlag bits
    uint8_t FontSize = 0;  // points
    std::string FontName;  // code-page text, up to the first zero byte, at most 32
    int32_t FileSize = 0;
    int32_t BitmapOffset = 0;
    int32_t MaskOffset = 0;         // 0 without mask
    uint16_t TransparentColor = 0;  // GP32 colour word
    uint16_t ShadowColor = 0;       // GP32 colour word
    int16_t BitmapWidth = 0;        // W
    uint8_t BitmapHeight = 0;       // H
    uint8_t DefaultWidth = 0;
    uint8_t DefaultHeight = 0;
    uint8_t MaxCharWidth = 0;
    uint8_t MaxCharHeight = 0;
    int8_t MaskWidthInc = 0;
    int8_t MaskHeightInc = 0;
    int8_t ShadowOX = 0;
    int8_t ShadowOY = 0;
    int8_t ShadowXPos = 0;
    int8_t ShadowYPos = 0;
    int8_t LineSeparation = 0;
    int8_t CharSeparation = 0;
    uint8_t CharCount = 0;

    bool Has(uint16_t flag) const { return (Flags & flag) != 0; }

    // Character tables, CharCount entries each; the indents are empty when the file has none.
    std::string Chars;
    std::vector<uint8_t> Widths;
    std::vector<int8_t> LeftIndents;
    std::vector<int8_t> RightIndents;

    // The strip: BitmapWidth x BitmapHeight GP32 words, row after row from the top. RLE data
    // carries no intensity bit; its words get bit 0 set, as the writer stores every colour.
    int Width = 0;
    int Height = 0;
    std::vector<uint16_t> Pixels;
    size_t BitmapDataSize = 0;  // bytes the strip takes in the file

    // The mask, when the file has one: levels 0..31, row after row.
    int MaskWidth = 0;
    int MaskHeight = 0;
    std::vector<uint8_t> MaskLevels;
    size_t MaskDataSize = 0;

    uint16_t Pixel(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    uint8_t MaskLevel(int x, int y) const {
        return MaskLevels[static_cast<size_t>(y) * MaskWidth + x];
    }
};

// Parses a whole QEB file. Anything damaged, truncated, followed by stray bytes or of a kind this
// program does not write (8-bit colour) is refused with AppError kQebInvalidFormatError naming
// what is wrong; nothing outside the given bytes is ever read.
QebFont ReadQeb(const uint8_t* data, size_t size);
QebFont ReadQeb(const std::string& bytes);
// Reads and parses a file; file errors as AppError from the system's error.
QebFont ReadQebFile(const std::string& path);
