/*
 * Builds a page's table by putting each of the 256 byte values through Qt's converters, rather
 * than from stored data. Make refuses a number outside the list, opens a decoder and an encoder
 * for it, and marks a byte assigned only when it survives the way to text and back.
 */
#include "platform/CodePages.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace CodePages {

bool IsSupported(int number) {
    return std::find(Numbers.begin(), Numbers.end(), number) != Numbers.end();
}

std::optional<CodePage> Make(int number) {
    if (!IsSupported(number)) {
        return std::nullopt;
    }
    const QByteArray name = "windows-" + QByteArray::number(number);
    QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
    QStringEncoder encoder(name.constData(), QStringEncoder::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid()) {
        return std::nullopt;
    }
    // Both arrays start zeroed, so a byte skipped by a continue below is left unassigned, with
    // character 0.
    std::array<char32_t, 256> chars{};
    std::array<bool, 256> assigned{};
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        decoder.resetState();
        const QString text = decoder(QByteArrayView(&byte, 1));
        // The library's error flag outlives resetState(), so only the results are judged.
        if (text.size() != 1) {
            continue;
        }
        const char16_t c = text.at(0).unicode();
        // The range stops before 0xA0, which is the no-break space and a real character.
        if (c == 0xFFFD || (c >= 0x80 && c < 0xA0)) {
            continue;  // unassigned, or passed through as a C1 control
        }
        encoder.resetState();
        const QByteArray back = encoder(text);
        // In page 1252, byte 0x80 decodes to U+20AC, which encodes to 0x80 again, so it is kept.
        if (back.size() != 1 || back.at(0) != byte) {
            continue;
        }
        chars[b] = c;
        assigned[b] = true;
    }
    return CodePage(number, chars, assigned);
}

const char* Description(int number) {
    switch (number) {
        case 1250:
            return "Central European (1250)";
        case 1251:
            return "Cyrillic (1251)";
        case 1252:
            return "Western European (1252)";
        case 1253:
            return "Greek (1253)";
        case 1254:
            return "Turkish (1254)";
        case 1257:
            return "Baltic (1257)";
        default:
            return "";
    }
}

}  // namespace CodePages
