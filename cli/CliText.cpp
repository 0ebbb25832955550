#include "cli/CliText.h"

#include <QStringDecoder>
#include <cstdio>

#include "model/ReplaceRule.h"
#include "platform/Ansi.h"

namespace CliText {
namespace {

constexpr char16_t kEscapedByte = 0xDC80;  // U+DC80 + byte stands for an undecodable byte

void Print(std::FILE* stream, const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray bytes = lines.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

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
    uint32_t code = c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (at(i + k) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

QString Decode(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = Utf8Length(bytes, i);
        if (length == 0) {
            text +=
                QChar(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(bytes[i])));
            ++i;
        } else {
            text += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(length));
            i += length;
        }
    }
    return text;
}

bool IsEscapedByte(char16_t c) {
    return c >= kEscapedByte && c <= kEscapedByte + 0xFF;
}

QString Hex(unsigned value) {
    return QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
}

}  // namespace

QStringList Arguments(int argc, char** argv) {
    QStringList words;
    for (int i = 0; i < argc; ++i) {
        words.append(Decode(argv[i]));
    }
    return words;
}

std::string LocalPath(const QString& argument) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(argument.size()));
    QString run;
    const auto flush = [&] {
        bytes += run.toUtf8().toStdString();
        run.clear();
    };
    for (const QChar c : argument) {
        if (IsEscapedByte(c.unicode())) {
            flush();
            bytes += static_cast<char>(c.unicode() - kEscapedByte);
        } else {
            run += c;
        }
    }
    flush();
    return bytes;
}

QString FromPath(const std::string& path) {
    return Decode(path);
}

QString ShownPath(const std::string& path) {
    return Shown(Decode(path));
}

std::string AnsiToPath(const std::string& ansi) {
    return LocalPath(Ansi::FromAnsi(ansi));
}

QString FromMessage(const std::string& message) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArray::fromStdString(message));
    if (utf8.hasError()) {
        text = Ansi::FromAnsi(message);
    }
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& line : lines) {
        line = Shown(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString Shown(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            shown += Hex(u);
        } else if (IsEscapedByte(u)) {
            shown += Hex(u - kEscapedByte);
        } else {
            shown += c;
        }
    }
    return shown;
}

QString ShownJson(const QString& json) {
    QString shown;
    shown.reserve(json.size());
    for (const QChar c : json) {
        const char16_t u = c.unicode();
        if (u >= 0x7F && u <= 0x9F) {
            shown += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

bool SameFile(const std::string& a, const std::string& b) {
    return ::SameFile(a, b);
}

void PrintOut(const QString& text) {
    Print(stdout, text);
}
void PrintErr(const QString& text) {
    Print(stderr, text);
}

}  // namespace CliText
