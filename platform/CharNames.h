#pragma once

#include <QString>

#include "output/CodePageText.h"

// Characters from files named in messages: "U+20AC '€'", the one rule for every message. The
// character itself is shown only when it prints as itself, so no control, format, private-use,
// unassigned or bidirectional character from a file reaches the terminal: those are "U+XXXX"
// alone.
namespace CharNames {

QString Describe(char32_t c);
// "U+20AC" alone.
QString Code(char32_t c);
// "The character U+2603 '☃' at line 1, column 2 has no byte in code page 1252."
QString NotInPage(const CodePageMiss& miss, int page);
// "FILE:LINE:COLUMN: message", the form editors and build logs understand.
QString Located(const QString& file, unsigned long long line, unsigned long long column,
                const QString& message);

}  // namespace CharNames
