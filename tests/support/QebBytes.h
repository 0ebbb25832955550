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
    uint8_t WidthByte = 0x08;                               // every entry of the width table
    uint8_t IndentByte = 0x00;                              // every entry of both indent tables
    int64_t FileSizeField = -1;  // as stored; -1 for the length of the bytes built

    std::string Build() const {
        const size_t n = Chars.size();
        std::string bytes(76, '\0');
        bytes.replace(0, 4, std::string("QEB\0", 4));
        bytes[4] = 1;
        PutLE(bytes, 5, Flags, 2);
        bytes[7] = static_cast<char>(FontSize);
        bytes.replace(8, Name.size() < 32 ? Name.size() : 32, Name.substr(0, 32));
        const int64_t length = static_cast<int64_t>(76 + 4 * n + Data.size());
        PutLE(bytes, 40, static_cast<uint32_t>(FileSizeField < 0 ? length : FileSizeField), 4);
        PutLE(bytes, 44, static_cast<uint32_t>(76 + 4 * n), 4);
        PutLE(bytes, 58, static_cast<uint16_t>(Width), 2);
        bytes[60] = static_cast<char>(Height);
        bytes[65] = static_cast<char>(MaskWidthInc);
        bytes[66] = static_cast<char>(MaskHeightInc);
        bytes[73] = static_cast<char>(n);
        bytes += Chars;
        bytes += std::string(n, static_cast<char>(WidthByte));
        bytes += std::string(2 * n, static_cast<char>(IndentByte));
        return bytes + Data;
    }

    static void PutLE(std::string& bytes, size_t at, uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    }
};

// A small font that passes the header test, as the extractor and converter tests list it: the
// name and size, n characters A, B, C..., tables and data filled with 0x07 up to the file size
// the header records (by default 24 bytes of data).
inline std::string QebFontBytes(const std::string& name, uint8_t size, uint16_t flags = 0x0021,
                                uint8_t n = 3, int32_t fileSize = 0) {
    QebBytes font;
    font.Name = name;
    font.FontSize = size;
    font.Flags = flags;
    font.Width = 0;
    font.Height = 0;
    font.Chars.clear();
    for (int k = 0; k < n; ++k) {
        font.Chars += static_cast<char>('A' + k);
    }
    font.WidthByte = 0x07;
    font.IndentByte = 0x07;
    const int32_t tables = 76 + 4 * n;
    if (fileSize == 0) {
        fileSize = tables + 24;
    }
    font.Data = std::string(static_cast<size_t>(fileSize > tables ? fileSize - tables : 0), '\x07');
    font.FileSizeField = fileSize;
    return font.Build();
}

// A valid RLE font as costly as its pixels allow: 8 x 4 pixels, each a run of its own in each
// of the three planes written the long way (value, then length 1: 6 bytes a pixel, three times
// the raw strip), and an RLE mask whose every level is such a run. The file is exactly as
// large as a font of this header can be.
inline std::string NoisyRleFontBytes() {
    QebBytes font;
    font.Flags = 0x002F;  // 16-bit colour, RLE strip, RLE mask, indents
    font.Width = 8;
    font.Height = 4;
    font.WidthByte = 4;
    font.Data.clear();
    std::string mask;
    for (int y = 0; y < font.Height; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < font.Width; ++x) {
                font.Data += static_cast<char>((x + y + plane) % 2 == 0 ? 31 : 0);
                font.Data += '\x01';
            }
        }
        for (int x = 0; x < font.Width; ++x) {
            mask += static_cast<char>((x + y) % 32);
            mask += '\x01';
        }
    }
    std::string bytes = font.Build();
    QebBytes::PutLE(bytes, 48, static_cast<uint32_t>(bytes.size()), 4);
    bytes += mask;
    QebBytes::PutLE(bytes, 40, static_cast<uint32_t>(bytes.size()), 4);
    return bytes;
}
