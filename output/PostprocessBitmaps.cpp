#include "output/PostprocessBitmaps.h"

#include <cstdint>

#include "model/Lettrix.h"
#include "model/StripEffects.h"
#include "model/Surface.h"

namespace {

using Draw = void (Lettrix::*)(Surface&, int16_t, int16_t, bool);
using Apply = EffectsOutcome (*)(const Lettrix&, const EffectSettings&, Surface&);

void SaveBitmaps(Lettrix& font, Draw draw, Apply apply, Surface& picTemp, const std::string& name,
                 int count, bool antialiased) {
    const auto c = static_cast<int16_t>(count);
    if (c > 1) {
        for (int16_t k = 1; k <= c; ++k) {
            (font.*draw)(picTemp, c, k, antialiased);
            apply(font, font.Effects, picTemp);
            picTemp.SaveImage(PartBitmapName(name, k));
        }
    }
    (font.*draw)(picTemp, 1, 1, antialiased);
    apply(font, font.Effects, picTemp);
    picTemp.SaveImage(name);
}

}  // namespace

void SaveStripBitmaps(Lettrix& font, Surface& picTemp, const std::string& name, int count,
                      bool antialiased) {
    SaveBitmaps(font, &Lettrix::QebGenerateBitmap, &ApplyStripEffects, picTemp, name, count,
                antialiased);
}

void SaveMaskBitmaps(Lettrix& font, Surface& picTemp, const std::string& name, int count,
                     bool antialiased) {
    SaveBitmaps(font, &Lettrix::QebGenerateMask, &ApplyMaskEffects, picTemp, name, count,
                antialiased);
}

void GeneratePostprocessBitmaps(Lettrix& font, Surface& picTemp, const ExportNames& names,
                                int count, bool antialiased) {
    SaveStripBitmaps(font, picTemp, names.Bitmap, count, antialiased);
    if (font.Masked) {
        SaveMaskBitmaps(font, picTemp, names.Mask, count, antialiased);
    }
}
