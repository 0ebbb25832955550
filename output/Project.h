#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "output/QebFormat.h"

// Colour and byte conversions used when a font is written for the GP32, and the test that tells
// a QEB header from other bytes. (The name is the system's own for this module; it holds no
// project: the project is Lettrix, and its file is ProjectRecord.)
namespace Project {

// The GP32 colour word of a 0x00BBGGRR colour: red in bits 15-11, green in 10-6, blue in 5-1
// (each the component's top five bits) and Intensity (0 or 1) in bit 0.
// Inline: the encoders call these once per pixel.
inline int32_t ColorToGP32(int32_t color, int16_t intensity) {
    const auto c = static_cast<uint32_t>(color);
    const uint32_t r = (c & 0xFF) >> 3;
    const uint32_t g = ((c >> 8) & 0xFF) >> 3;
    const uint32_t b = ((c >> 16) & 0xFF) >> 3;
    return static_cast<int32_t>(r << 11 | g << 6 | b << 1 | (intensity != 0 ? 1u : 0u));
}

// The top five bits of plane 1 (red), 2 (green) or 3 (blue) of a colour; 0 for other planes.
inline uint8_t ColorComponent5(int32_t color, int16_t plane) {
    if (plane < 1 || plane > 3) {
        return 0;
    }
    const auto c = static_cast<uint32_t>(color);
    return static_cast<uint8_t>(((c >> (8 * (plane - 1))) & 0xFF) >> 3);
}

// A signed header field as its byte: -256..-1 wrap to 0..255, 0..255 stay. Anything else is
// AppError::Overflow.
uint8_t SignedToByte(int32_t value);

// A word 0..65535 as the int16_t with the same 16 bits; -32768..-1 stay. Anything else is
// AppError::Overflow.
int16_t WordToInteger(int32_t value);

// True when the bytes start like a QEB header whose bitmap offset fits its character count and
// flags. Fewer than Qeb::HeaderSize bytes are never a header.
bool IsValidQebHeader(const uint8_t* header, size_t size);
bool IsValidQebHeader(const std::string& header);

}  // namespace Project
