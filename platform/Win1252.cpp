/*
 * Converts both ways through one table, kHigh, indexed for bytes to text and searched for text to
 * bytes, so the two directions agree. Both IsRepresentable overloads rest on the same ByteOf
 * lookup as ToAnsi.
 */
#include "platform/Win1252.h"

#include <cstdint>

namespace {

// Unicode of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// The byte of a character, or -1 when the code page has none.
int ByteOf(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return u;
    }
    // U+0080 to U+009F get here too, and match only where kHigh maps a byte to itself: U+0081
    // gives 0x81, U+0080 gives -1.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u) {
            return 0x80 + i;
        }
    }
    return -1;
}

}  // namespace

namespace Win1252 {

QString FromAnsi(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        // Plain char may be signed; unsigned, byte 0x80 picks entry 0, U+20AC.
        const auto b = static_cast<uint8_t>(ch);
        text.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t{b}));
    }
    return text;
}

std::string ToAnsi(const QString& text, bool* ok) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
        // A character beyond U+FFFF arrives as two surrogates, and the first already has no byte.
        const int b = ByteOf(c.unicode());
        if (b < 0) {
            if (ok != nullptr) {
                *ok = false;
            }
            return bytes;
        }
        bytes.push_back(static_cast<char>(b));
    }
    if (ok != nullptr) {
        *ok = true;
    }
    return bytes;
}

bool IsRepresentable(const QString& text) {
    bool ok = false;
    // Empty text passes, as nothing is refused.
    ToAnsi(text, &ok);
    return ok;
}

bool IsRepresentable(QChar c) {
    return ByteOf(c.unicode()) >= 0;
}

}  // namespace Win1252
