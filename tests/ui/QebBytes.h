#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "support/FileBytes.h"

// Bytes of a small QEB font that passes the header test: a 76-byte header naming the font,
// n characters with their four tables, then filler up to the size the header records.
inline std::string QebBytes(const std::string& name, uint8_t size, uint16_t flags = 0x0021,
                            uint8_t n = 3, int32_t fileSize = 0) {
    const int32_t tables = 76 + 4 * n;
    if (fileSize == 0) {
        fileSize = tables + 24;
    }
    std::string bytes(static_cast<size_t>(fileSize < tables ? tables : fileSize), '\x07');
    std::string header(76, '\0');
    header.replace(0, 3, "QEB");
    header[4] = 1;
    header[5] = static_cast<char>(flags & 0xFF);
    header[6] = static_cast<char>(flags >> 8);
    header[7] = static_cast<char>(size);
    header.replace(8, name.size(), name);
    const auto put32 = [&header](size_t at, int32_t value) {
        for (int i = 0; i < 4; ++i) {
            header[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
        }
    };
    put32(40, fileSize);
    // Bitmap offset: the four tables follow the header when bits 0 and 5 are set.
    put32(44, 76 + 2 * n + ((flags & 0x0001) ? 0 : 512) + ((flags & 0x0020) ? 2 * n : 0));
    header[73] = static_cast<char>(n);
    bytes.replace(0, 76, header);
    for (int k = 0; k < n; ++k) {
        bytes[76 + k] = static_cast<char>('A' + k);
    }
    return bytes;
}
