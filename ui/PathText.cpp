/*
 * Converts paths between Qt strings, the system's file-name bytes and the code page, with QFile's
 * encoding as the link to the system.
 */
#include "ui/PathText.h"

#include <QFile>

#include "platform/Win1252.h"

namespace PathText {

std::string ToSystem(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromSystem(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string AnsiToSystem(const std::string& ansi) {
    return ToSystem(Win1252::FromAnsi(ansi));
}

std::string ForMessage(const std::string& path) {
    std::string text;
    for (const QChar c : FromSystem(path)) {
        // Tested one UTF-16 unit at a time, so a character stored as a surrogate pair shows as two
        // marks.
        text += Win1252::IsRepresentable(c) ? Win1252::ToAnsi(QString(c)) : std::string("?");
    }
    return text;
}

}  // namespace PathText
