/*
 * Converts between bytes and characters through two tables the constructor fills once: character
 * by byte, and byte by code point. Encode stops at the first character without a byte, while
 * Decode gives every byte a character.
 */
#include "output/CodePage.h"

CodePage::CodePage() : CodePage(0, {}, {}) {}

CodePage::CodePage(int number, const std::array<char32_t, 256>& chars,
                   const std::array<bool, 256>& assigned)
    : number_(number) {
    auto tables = std::make_shared<Tables>();
    // The array starts as zeros, which would read as byte 0 for every character.
    tables->bytes.fill(static_cast<int16_t>(NoByte));
    for (int b = 0; b < 256; ++b) {
        // The range test comes first because the look-up table ends at 0xFFFF.
        const bool ok = assigned[b] && chars[b] < 0x10000 &&
                        tables->bytes[chars[b]] == static_cast<int16_t>(NoByte);
        tables->assigned[b] = ok;
        // An unassigned 0x81 gets 0xF781.
        tables->chars[b] = ok ? chars[b] : UnassignedBase + static_cast<char32_t>(b);
    }
    // Placeholder characters are entered as well, so ByteOf finds them.
    for (int b = 0; b < 256; ++b) {
        tables->bytes[tables->chars[b]] = static_cast<int16_t>(b);
    }
    tables_ = std::move(tables);
}

CodePage CodePage::Latin1(int number) {
    std::array<char32_t, 256> chars{};
    std::array<bool, 256> assigned{};
    for (int b = 0; b < 256; ++b) {
        chars[b] = static_cast<char32_t>(b);
        assigned[b] = b < 0x80 || b >= 0xA0;
    }
    return CodePage(number, chars, assigned);
}

std::u32string CodePage::Decode(std::string_view bytes) const {
    std::u32string text(bytes.size(), U'\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        text[i] = CharOf(static_cast<unsigned char>(bytes[i]));
    }
    return text;
}

bool CodePage::Encode(std::u32string_view text, std::string& out, size_t* bad) const {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const int b = ByteOf(text[i]);
        if (b == NoByte) {
            if (bad != nullptr) {
                *bad = i;
            }
            return false;
        }
        out.push_back(static_cast<char>(b));
    }
    // Empty text succeeds too; *bad keeps its old value.
    return true;
}
