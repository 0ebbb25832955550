#pragma once

#include <QString>
#include <QStringList>
#include <string>

// Paths at the edge between Qt, whose boxes, arguments and file classes hold text, and the core,
// which opens files by the system's own path bytes. Every such conversion goes through here.
namespace PathText {

// Path bytes that are not UTF-8 survive the trip through text: each such byte becomes the lone
// surrogate kEscapedByte + byte, which no real text holds, and ToSystem turns it back into the
// byte. A file name that is not UTF-8 is thus opened, and written, under its own bytes.
constexpr char16_t kEscapedByte = 0xDC80;
inline bool IsEscapedByte(QChar c) {
    return c.unicode() >= kEscapedByte && c.unicode() <= kEscapedByte + 0xFF;
}

// The system's bytes of a path shown in a box or given as an argument.
std::string ToSystem(const QString& path);
// A path from the core as the boxes show it.
QString FromSystem(const std::string& path);
// The words of a command line, decoded as FromSystem decodes (QCoreApplication::arguments()
// would turn bytes that are not UTF-8 into U+FFFD).
QStringList Arguments(int argc, char** argv);
// A code-page name of a project or font as the system's path bytes, for the core's
// file-name rules (which make it one safe name).
std::string AnsiToSystem(const std::string& ansi);
// A path from the core as code-page message text; characters the code page cannot hold
// show as "?", so the rest of the path still reads.
std::string ForMessage(const std::string& path);

}  // namespace PathText
