#include "cli/CliText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>

#include "platform/Ansi.h"
#include "platform/PathText.h"

namespace CliText {
namespace {

void Print(std::FILE* stream, const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray bytes = lines.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

QString FromMessage(const std::string& message) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArray::fromStdString(message));
    if (utf8.hasError()) {
        return Ansi::FromAnsi(message);
    }
    return text;
}

bool SameFile(const std::string& a, const std::string& b) {
    const auto key = [](const std::string& path) {
        const QFileInfo info(PathText::FromSystem(path));
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return key(a) == key(b);
}

void PrintOut(const QString& text) {
    Print(stdout, text);
}
void PrintErr(const QString& text) {
    Print(stderr, text);
}

}  // namespace CliText
