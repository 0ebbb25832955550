#include "output/CodePageText.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "output/LinePosition.h"

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Control characters, direction marks, surrogates and the like would act on a terminal (or
// reorder the message around them) instead of showing.
bool Printable(char32_t c) {
    const std::pair<char32_t, char32_t> hidden[] = {
        {0x00, 0x1F},     {0x7F, 0x9F},     {0x200B, 0x200F}, {0x2028, 0x202E},
        {0x2066, 0x2069}, {0xD800, 0xDFFF}, {0xFEFF, 0xFEFF},
    };
    for (const auto& [first, last] : hidden) {
        if (c >= first && c <= last) {
            return false;
        }
    }
    return c <= 0x10FFFF;
}

}  // namespace

bool TextToCodePage(const std::u32string& text, const CodePage& page, std::string& bytes,
                    std::string& error) {
    size_t bad = 0;
    bytes.clear();
    if (page.Encode(text, bytes, &bad)) {
        return true;
    }
    LinePosition position;
    for (size_t i = 0; i < bad && i < text.size(); ++i) {
        if (IsLineBreak(text[i])) {
            position.Break(text[i], i);
        }
    }
    const uint64_t line = position.Line;
    const uint64_t column = position.Column(std::min(bad, text.size()));
    const char32_t c = bad < text.size() ? text[bad] : 0;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    error = "The character ";
    error += code;
    if (Printable(c)) {
        error += " \"";
        AppendUtf8(error, c);
        error += "\"";
    }
    error += " at line " + std::to_string(line) + ", column " + std::to_string(column) +
             " has no byte in code page " + std::to_string(page.Number()) + ".";
    return false;
}
