#pragma once

#include <cstdint>
#include <string>

// The bytes of a GIF of width x height pixels, colour index (x + 3y) mod 256 over a grey ramp,
// with a graphic control extension before the picture. The picture data is LZW without
// compression: 9-bit codes, a clear code before the table would need a tenth bit.
inline std::string GifBytes(int width, int height) {
    std::string gif = "GIF89a";
    const auto word = [&](int value) {
        gif += static_cast<char>(value & 0xFF);
        gif += static_cast<char>((value >> 8) & 0xFF);
    };
    word(width);
    word(height);
    gif += std::string("\xF7\x00\x00", 3);  // a global table of 256 colours
    for (int i = 0; i < 256; ++i) {
        gif += std::string(3, static_cast<char>(i));
    }
    gif += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);
    gif += '\x2C';
    word(0);
    word(0);
    word(width);
    word(height);
    gif += '\x00';
    gif += '\x08';  // the code size

    std::string codes;
    uint32_t bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= static_cast<uint32_t>(code) << count;
        for (count += 9; count >= 8; count -= 8) {
            codes += static_cast<char>(bits & 0xFF);
            bits >>= 8;
        }
    };
    const int clear = 256;
    int run = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (run % 250 == 0) {
                put(clear);
            }
            put((x + 3 * y) % 256);
            ++run;
        }
    }
    put(clear + 1);  // the end code
    if (count > 0) {
        codes += static_cast<char>(bits & 0xFF);
    }
    for (size_t at = 0; at < codes.size(); at += 255) {
        const std::string block = codes.substr(at, 255);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    gif += '\x00';
    gif += ';';
    return gif;
}
