#pragma once

#include <string>

// Every printable Windows-1252 character from the space up: 218 bytes, without DEL and the five
// bytes the code page leaves unassigned.
inline std::string PrintableWin1252() {
    std::string chars;
    for (int b = 0x20; b <= 0xFF; ++b) {
        const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (b != 0x7F && !unassigned) {
            chars += static_cast<char>(b);
        }
    }
    return chars;
}
