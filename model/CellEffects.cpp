#include "model/CellEffects.h"

#include "model/Lettrix.h"
#include "model/StripEffects.h"

CellPixels WithEffects(const Lettrix& font, CellPixels plain) {
    PixelImage& strip = plain.Strip;
    ApplyCellEffects(font, font.Effects, strip.Pixels, strip.Width, strip.Height, 0, strip.Width,
                     false);
    if (font.Masked) {
        PixelImage& mask = plain.Mask;
        ApplyCellEffects(font, font.Effects, mask.Pixels, mask.Width, mask.Height, 0, mask.Width,
                         true);
    }
    return plain;
}
