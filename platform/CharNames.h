#pragma once

#include <QString>

// Characters from files named in messages: "U+20AC '€'". The character itself is shown only
// when it prints as itself, so no control, format or bidirectional character from a file
// reaches the terminal.
namespace CharNames {

QString Describe(char32_t c);
// "FILE:LINE:COLUMN: message", the form editors and build logs understand.
QString Located(const QString& file, unsigned long long line, unsigned long long column,
                const QString& message);

}  // namespace CharNames
