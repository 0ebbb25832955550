#include "output/NumberFormat.h"

#include <stdexcept>

namespace NumberFormat {

std::locale UserLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

std::string Grouped(int64_t value, const std::locale& locale) {
    char separator = std::use_facet<std::numpunct<char>>(locale).thousands_sep();
    const auto code = static_cast<unsigned char>(separator);
    // No separator, or a control character, would make the number unreadable or break the line.
    if (code < 0x20 || code == 0x7F) {
        separator = ',';
    }
    const bool negative = value < 0;
    // Unsigned, so the most negative value has a magnitude too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string reversed;
    int digits = 0;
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
