/*
 * Builds the decimal text of a signed 64-bit number from its lowest digit upward, then reverses
 * it.
 */
#include "output/NumberFormat.h"

namespace NumberFormat {

std::string Grouped(int64_t value) {
    constexpr char separator = ',';
    const bool negative = value < 0;
    // Unsigned, so the most negative value has a magnitude too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string reversed;
    int digits = 0;
    // Testing at the end gives zero its one digit. 1234 collects "432,1", which reverses to
    // "1,234".
    do {
        if (digits > 0 && digits % 3 == 0) {
            reversed += separator;
        }
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (negative) {
        reversed += '-';
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace NumberFormat
