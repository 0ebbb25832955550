#pragma once

#include <string>

#include "model/StripEffects.h"
#include "output/ExportNames.h"

class Lettrix;
class Surface;

// The bitmaps for retouching, drawn on picTemp with the font's Effects built in: with count > 1 the
// part bitmaps 1..count (the characters k, k + count, ...) and then the whole strip under
// names.Bitmap, and for a masked font the same for the alpha mask under names.Mask. Every bitmap is
// drawn, and every target checked by the replace rule, before the first file is written, and all
// files are complete on disk before the first replaces its old version: a failure anywhere (a value
// that does not fit, a protected file, a full disk) leaves every old file as it was. Failures throw
// AppError. Asking before a file is replaced and telling the user the outcome are the caller's.
// Gives back what the effects left out of the whole strip and mask.
EffectsCut GeneratePostprocessBitmaps(Lettrix& font, Surface& picTemp, const ExportNames& names,
                                      int count, bool antialiased);
