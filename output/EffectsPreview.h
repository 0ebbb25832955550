#pragma once

#include "output/ExportEncoding.h"

class Lettrix;
class Surface;

// The font Export writes once the bitmaps for retouching have been generated with the font's
// effects and are read back unchanged: strip and mask drawn afresh on picTemp, the effects
// built in, encoded by the export's own steps. Antialiased is the choice the bitmaps are drawn
// with. For a shadow-mask font the shadow effect's offset and colour are taken as its default
// shadow, as the effects dialog sets them. cut, when given, is told what the effects left out.
// Failures throw AppError.
EncodedProject EncodeWithEffects(const Lettrix& font, Surface& picTemp, bool antialiased,
                                 EffectsCut* cut = nullptr);
