#pragma once

#include <QString>

#include "output/FitCheck.h"

// What a fit check found, in words: one wording for glyphwright-cli fit and the viewer's fit
// marks, so both say the same about the same text.
namespace FitText {

// "U+0142 'ł' (byte 0xB3 in Windows-1250) is not in the font", "line is 330 pixels wide, 10
// more than 320", ...; characters are named as CharNames names them.
QString Describe(const FitIssue& issue, const FitOptions& options);

}  // namespace FitText
