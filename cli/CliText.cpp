/*
 * Converts text between the core's bytes, QString and the terminal, and escapes what could disturb
 * a terminal. The printing functions share Print, which flushes each time; it reports no failure
 * itself, so FinishOutput looks at the stream's error flag at the end.
 */
#include "cli/CliText.h"

#include <QStringDecoder>
#include <cstdio>

#include "model/ReplaceRule.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"

namespace CliText {
namespace {

// CR LF pairs become single line feeds and one is added at the end: "a\r\nb" is written as
// "a\nb\n".
void Print(std::FILE* stream, const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray bytes = lines.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Padded to two digits: 7 gives \x07 and 0x1B gives \x1b.
QString Hex(unsigned value) {
    return QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
}

}  // namespace

QString ShownPath(const std::string& path) {
    return Shown(PathText::FromSystem(path));
}

QString FromMessage(const std::string& message) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArray::fromStdString(message));
    if (utf8.hasError()) {
        text = Ansi::FromAnsi(message);
    }
    // Split before escaping, as Shown would turn the message's own line breaks into \x0d\x0a. A
    // lone line feed is not a break here and comes out as \x0a.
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
        } else if (PathText::IsEscapedByte(c)) {
            // Subtracting the base gives back the original path byte, so byte 0xE9 shows as \xe9.
            shown += Hex(u - PathText::kEscapedByte);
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
    // Without the leading :: this would call itself without end.
    return ::SameFile(a, b);
}

void PrintOut(const QString& text) {
    Print(stdout, text);
}
void PrintErr(const QString& text) {
    Print(stderr, text);
}

int FinishOutput(int code, int failed) {
    // The lines were flushed as they went, so the stream's error flag says whether any failed.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) {
        return code;
    }
    PrintErr(
        QStringLiteral("glyphwright-cli: error: cannot write to the standard output (a full "
                       "disk or a closed pipe); what it should show is lost"));
    // Clears the flag so that a later check does not report the same failure again.
    std::clearerr(stdout);
    return code > failed ? code : failed;
}

}  // namespace CliText
