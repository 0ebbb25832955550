#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "output/QebFormat.h"

// Number of the failure raised for bytes that are not a sound QEB font.
constexpr int32_t kQebInvalidFormatError = 321;

// A QEB font file: its header fields as stored, its tables, its strip and mask decoded.
struct QebFont : QebHeader {
    std::string FontName;  // code-page bytes up to the first zero byte, at most 32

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
