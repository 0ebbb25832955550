/*
 * Converts between "#RRGGBB" text and 0x00BBGGRR values; red and blue trade places in both
 * directions, so the two conversions must stay in step.
 */
#include "model/ColorText.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<int32_t> ParseColorText(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    int32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) {
            return std::nullopt;
        }
        rgb = rgb << 4 | digit;
    }
    const int32_t red = (rgb >> 16) & 0xFF;
    const int32_t green = (rgb >> 8) & 0xFF;
    const int32_t blue = rgb & 0xFF;
    // For "#FF8000" rgb is 0xFF8000, so red 0xFF, green 0x80 and blue 0 give 0x000080FF.
    return red | green << 8 | blue << 16;
}

std::string ColorText(int32_t color) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    // The lowest byte is red, so 0x000080FF becomes "#FF8000"; bits above the third byte are
    // dropped.
    for (const int shift : {0, 8, 16}) {
        const int component = (color >> shift) & 0xFF;
        out += kDigits[component >> 4];
        out += kDigits[component & 15];
    }
    return out;
}

std::string WithColorMark(const std::string& word) {
    if (word.size() != 6) {
        return word;
    }
    // Letters alone can pass too: "facade" becomes "#facade".
    for (const char c : word) {
        if (HexDigit(c) < 0) {
            return word;
        }
    }
    return "#" + word;
}
