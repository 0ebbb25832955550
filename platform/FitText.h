#pragma once

#include <QString>

#include "output/FitCheck.h"

// What a fit check found, in words: one wording for glyphwright-cli fit and the viewer's fit
// marks, so both say the same about the same text.
namespace FitText {

// "U+0142 'ł' (byte 0xB3 in Windows-1250) is not in the font", "line's ink spans columns -1 to
// 324, 1 pixel past the left edge and 5 past the right edge of 320", ...; characters are named
// as CharNames names them.
QString Describe(const FitIssue& issue, const FitOptions& options);

}  // namespace FitText
