#include "platform/PathText.h"

#include <QFile>

#include "platform/Ansi.h"

namespace PathText {

std::string ToSystem(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromSystem(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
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
