#pragma once

#include <string>

#include "model/AppError.h"

class Lettrix;

// One rule for the sizes a project can be drawn and exported at, for the window's size box, its
// font chooser, opening a project and every command: the project is measured at the size (not
// drawn) and its font file's header and tables must hold what the measurement gives. A size
// beyond what the header can ever hold (more than 255 whole points) is refused without being
// measured, so a huge size costs nothing. The measuring surface must be in place.
namespace ExportableSize {

// What stops the project from being exported at size; "" when nothing does.
std::string Problem(const Lettrix& project, float size);

// The largest size of a whole number of pixels, at most size, at which the project exports; 0
// when none does (what stops it then is no matter of size).
float Largest(const Lettrix& project, float size);

// True when the size is beyond every font file, before anything is measured.
bool BeyondFile(float size);

// Refuses the project's size when it does not export and a smaller size does, naming the largest
// (AppError 6); a size beyond every font file is refused before the characters are measured at
// it, which could take minutes and gigabytes. Anything else that stops the export is left to
// the export to name. Measures the project.
void RefuseTooLarge(Lettrix& project);

// The refusal of the project at its size for reason: it names the largest size that exports
// when a smaller one does.
AppError Refusal(const Lettrix& project, const std::string& reason);

// A size as the messages write it: its shortest form, a point for decimals ("9.75").
std::string Text(float size);

}  // namespace ExportableSize
