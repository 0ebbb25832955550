/*
 * Turns path bytes into Qt text and back, keeping bytes that are not UTF-8. FromSystem splits the
 * bytes into valid sequences and single stray bytes, which it stores as escape characters;
 * ToSystem undoes those and encodes the text between them. The other conversions are built on
 * these two, with Ansi bridging to the code page.
 */
#include "platform/PathText.h"

#include <QFile>
#include <cstdint>

#include "platform/Ansi.h"

namespace PathText {
namespace {

// Length of the valid UTF-8 sequence at bytes[i], or 0 when none starts there.
size_t Utf8Length(const std::string& bytes, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char c = at(i);
    size_t length = 0;
    uint32_t lowest = 0;
    if (c < 0x80) {
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) {
        return 0;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07. For C3 A9 that leaves 3,
    // and the loop gives 3 << 6 | 0x29 = 0xE9.
    uint32_t code = c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (at(i + k) & 0x3F);
    }
    // Overlong forms such as E0 80 80 fail the test against lowest. An encoded surrogate must fail
    // too: taken as text, it could land in the escape range, and ToSystem would write one byte for
    // three.
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string ToSystem(const QString& path) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(path.size()));
    QString run;
    const auto flush = [&] {
        bytes += QFile::encodeName(run).toStdString();
        run.clear();
    };
    for (const QChar c : path) {
        if (IsEscapedByte(c)) {
            // The text before the escaped byte has to be encoded first, or the bytes would change
            // order.
            flush();
            bytes += static_cast<char>(c.unicode() - kEscapedByte);
        } else {
            run += c;
        }
    }
    flush();
    return bytes;
}

QString FromSystem(const std::string& path) {
    QString text;
    text.reserve(static_cast<qsizetype>(path.size()));
    for (size_t i = 0; i < path.size();) {
        const size_t length = Utf8Length(path, i);
        if (length == 0) {
            text +=
                QChar(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(path[i])));
            ++i;
        } else {
            text += QString::fromUtf8(path.data() + i, static_cast<qsizetype>(length));
            i += length;
        }
    }
    return text;
}

QStringList Arguments(int argc, char** argv) {
    QStringList words;
    for (int i = 0; i < argc; ++i) {
        words.append(FromSystem(argv[i]));
    }
    return words;
}

std::string AnsiToSystem(const std::string& ansi) {
    return ToSystem(Ansi::FromAnsi(ansi));
}

std::string ForMessage(const std::string& path) {
    std::string text;
    for (const QChar c : FromSystem(path)) {
        text += Ansi::IsRepresentable(c) ? Ansi::ToAnsi(QString(c)) : std::string("?");
    }
    return text;
}

}  // namespace PathText
