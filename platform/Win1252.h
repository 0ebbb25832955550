#pragma once

#include <QChar>
#include <QString>
#include <string>

// Windows-1252 <-> Unicode at the edge between the core (which keeps text as Windows-1252 bytes,
// exactly what the files hold) and Qt. Every byte value has a character, so bytes always
// convert; a character the code page cannot hold is refused rather than replaced.
namespace Win1252 {

// Bytes to text. The five codes Windows leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become the control characters U+0081 etc., as Windows converts them, so they round-trip.
QString FromAnsi(const std::string& bytes);

// Text to bytes. When a character has no byte, *ok becomes false (if ok is given) and the
// result holds the bytes of the characters before it only; nothing is ever silently changed.
std::string ToAnsi(const QString& text, bool* ok = nullptr);

// True when every character of text has a Windows-1252 byte.
bool IsRepresentable(const QString& text);

// True when the character has a Windows-1252 byte; for filtering typed characters.
bool IsRepresentable(QChar c);

}  // namespace Win1252
