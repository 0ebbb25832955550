#pragma once

#include <string>

#include "output/ExportNames.h"

class Lettrix;
class Surface;

// The bitmaps for retouching, drawn on picTemp with the font's Effects built in. Each file is
// written whole or not at all and replaces what was there; failures throw AppError. Asking before a
// file is replaced and telling the user the outcome are the caller's.

// With count > 1 the part bitmaps 1..count first (the characters k, k + count, ...), then the
// whole strip under name.
void SaveStripBitmaps(Lettrix& font, Surface& picTemp, const std::string& name, int count,
                      bool antialiased);
// The same for the alpha mask.
void SaveMaskBitmaps(Lettrix& font, Surface& picTemp, const std::string& name, int count,
                     bool antialiased);

// The strip bitmaps, then for a masked font the mask bitmaps.
void GeneratePostprocessBitmaps(Lettrix& font, Surface& picTemp, const ExportNames& names,
                                int count, bool antialiased);
