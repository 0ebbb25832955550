#pragma once

#include "cli/ExportNames.h"

class Lettrix;
class Surface;

// True when the typeface is drawn with smoothed colours: some pixel of the full strip, drawn
// without normalising, is neither the transparent colour nor the text colour. The export
// dialog presets "Antialiased" from it for masked postprocessed fonts.
bool DetectAntialiasing(Lettrix& font, Surface& picTemp);

// Writes the bitmaps for retouching: with count > 1 the part bitmaps 1..count first (the
// characters k, k + count, ...), then the whole strip; for a masked font the same for the mask.
// Each file is written whole or not at all and replaces what was there. Throws AppError.
void GeneratePostprocessBitmaps(Lettrix& font, Surface& picTemp, const ExportNames& names,
                                int count, bool antialiased);
