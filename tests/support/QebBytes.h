#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "support/FileBytes.h"

// The bytes of a small QEB file laid out by hand, every header field under the test's control.
struct QebBytes {
    std::string Name = "Arial";
    uint8_t FontSize = 10;
    uint16_t Flags = 0x0021;
    int16_t Width = 100;
    uint8_t Height = 12;
    int8_t MaskWidthInc = 0;
    int8_t MaskHeightInc = 0;
    std::string Chars = "AB";
    std::string Data = std::string("\x10\x20\x30\x40", 4);  // stands for the pixel data

    std::string Build() const {
        const size_t n = Chars.size();
        std::string bytes(76, '\0');
        bytes.replace(0, 4, std::string("QEB\0", 4));
        bytes[4] = 1;
        PutLE(bytes, 5, Flags, 2);
        bytes[7] = static_cast<char>(FontSize);
        bytes.replace(8, Name.size() < 32 ? Name.size() : 32, Name.substr(0, 32));
        PutLE(bytes, 40, static_cast<uint32_t>(76 + 4 * n + Data.size()), 4);
        PutLE(bytes, 44, static_cast<uint32_t>(76 + 4 * n), 4);
        PutLE(bytes, 58, static_cast<uint16_t>(Width), 2);
        bytes[60] = static_cast<char>(Height);
        bytes[65] = static_cast<char>(MaskWidthInc);
        bytes[66] = static_cast<char>(MaskHeightInc);
        bytes[73] = static_cast<char>(n);
        bytes += Chars;
        bytes += std::string(n, '\x08');    // widths
        bytes += std::string(2 * n, '\0');  // indents
        return bytes + Data;
    }

    static void PutLE(std::string& bytes, size_t at, uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    }
};
