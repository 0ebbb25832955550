/*
 * Serializes a hand-described font into bytes for tests. Build lays down a 76-byte header, then
 * characters, widths and optional indents, then the glyph strip and an optional mask, either raw
 * or through RLEEncodeBitmap16. Header offsets are patched in as each part's position becomes
 * known, so the order of appending matters.
 */
#include "HandFont.h"

#include <numeric>

#include "output/PixelEncoder.h"
#include "support/FakeSurface.h"

namespace {

void Put(std::string& bytes, size_t at, uint32_t value, int width) {
    // Little-endian, over bytes that must already exist: 0x1234 in two bytes is stored as 34 12.
    for (int i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The 0x00BBGGRR colour whose components reduce to the word's.
int32_t ColorOf(uint16_t word) {
    // Each five-bit component moves to the top of its byte, so 0xF800 becomes 0x000000F8. Bit 0 of
    // the word is not carried over.
    const int32_t r = (word >> 11) & 31;
    const int32_t g = (word >> 6) & 31;
    const int32_t b = (word >> 1) & 31;
    return r << 3 | g << 11 | b << 19;
}

}  // namespace

int HandFont::Width() const {
    return std::accumulate(Widths.begin(), Widths.end(), 0);
}

std::string HandFont::Build() const {
    const size_t n = Chars.size();
    const int w = Width();
    // Mask bits are set only when there is a mask. Indents, Rle and a plain mask together give
    // 0x2F.
    uint16_t flags = 0x0001 | (Indents ? 0x0020 : 0) | (Rle ? 0x0002 : 0);
    if (!Mask.empty()) {
        flags |= 0x0004 | (Rle ? 0x0008 : 0) | (ShadowMask ? 0x0010 : 0);
    }
    std::string bytes(76, '\0');
    bytes.replace(0, 4, std::string("QEB\0", 4));
    bytes[4] = 1;
    Put(bytes, 5, flags, 2);
    bytes[7] = 10;
    // A name over 32 bytes would reach the offsets patched in from 40 on.
    bytes.replace(8, Name.size(), Name);
    Put(bytes, 52, Transparent, 2);
    Put(bytes, 54, ShadowColor, 2);
    Put(bytes, 58, static_cast<uint32_t>(w), 2);
    bytes[60] = static_cast<char>(Height);
    bytes[61] = static_cast<char>(DefaultWidth);
    bytes[62] = static_cast<char>(DefaultHeight);
    const int8_t fields[] = {MaskWidthInc, MaskHeightInc, ShadowOX, ShadowOY,
                             ShadowX,      ShadowY,       LineSep,  CharSep};
    for (size_t i = 0; i < 8; ++i) {
        bytes[65 + i] = static_cast<char>(fields[i]);
    }
    bytes[73] = static_cast<char>(n);
    bytes += Chars;
    bytes.append(Widths.begin(), Widths.end());
    if (Indents) {
        for (const auto* table : {&Left, &Right}) {
            for (size_t k = 0; k < n; ++k) {
                // A table shorter than Chars counts as zero for the rest.
                bytes += static_cast<char>(k < table->size() ? (*table)[k] : 0);
            }
        }
    }
    // The glyph data starts here, right after the tables.
    Put(bytes, 44, static_cast<uint32_t>(bytes.size()), 4);

    if (Rle) {
        FakeSurface surface;
        surface.SetSize(w, Height);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < w; ++x) {
                // Strip is read row by row and must hold Width() * Height words.
                surface.PSet(x, y, ColorOf(Strip[static_cast<size_t>(y) * w + x]));
            }
        }
        RLEEncodeBitmap16(bytes, surface, 3, false, nullptr);
    } else {
        for (const uint16_t word : Strip) {
            bytes += static_cast<char>(word & 0xFF);
            bytes += static_cast<char>(word >> 8);
        }
    }
    if (!Mask.empty()) {
        Put(bytes, 48, static_cast<uint32_t>(bytes.size()), 4);
        if (Rle) {
            FakeSurface surface;
            surface.SetSize(MaskWidth(), MaskHeight());
            for (int y = 0; y < MaskHeight(); ++y) {
                for (int x = 0; x < MaskWidth(); ++x) {
                    // Level 31 becomes 248 in all three components, a grey of 0x00F8F8F8.
                    const int32_t v = Mask[static_cast<size_t>(y) * MaskWidth() + x] << 3;
                    surface.PSet(x, y, v | v << 8 | v << 16);
                }
            }
            RLEEncodeBitmap16(bytes, surface, 1, false, nullptr);
        } else {
            bytes.append(Mask.begin(), Mask.end());
        }
    }
    // The total length can only be written once everything is appended.
    Put(bytes, 40, static_cast<uint32_t>(bytes.size()), 4);
    return bytes;
}
