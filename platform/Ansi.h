#pragma once

#include <QChar>
#include <QString>
#include <string>

#include "output/CodePage.h"

// Text of the code page in use <-> Unicode, at the edge between the core (which keeps text as
// the page's bytes, exactly what the files hold) and Qt. The page in use plays the part of the
// system's ANSI code page: one for the whole process, Windows-1252 until another is chosen.
// Every byte has a character, so bytes always convert; a character the page cannot hold is
// refused rather than replaced.
namespace Ansi {

// The page in use, and its number.
const CodePage& Page();
int PageNumber();
// Makes a supported page (1250, 1251, 1252, 1253, 1254, 1257) the one in use; false, with the
// page unchanged, for any other number.
bool UsePage(int number);

// Bytes to text.
QString FromAnsi(const std::string& bytes);
// Text to bytes. When a character has no byte, *ok becomes false (if ok is given) and the
// result holds the bytes of the characters before it only; nothing is ever silently changed.
std::string ToAnsi(const QString& text, bool* ok = nullptr);

// True when every character of text has a byte in the page.
bool IsRepresentable(const QString& text);
// True when the character has a byte in the page; for filtering typed characters.
bool IsRepresentable(QChar c);

// "Windows-1251" and so on, for messages.
QString PageName();

}  // namespace Ansi
