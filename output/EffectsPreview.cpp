#include "output/EffectsPreview.h"

#include "model/EffectIncrements.h"
#include "model/Lettrix.h"
#include "output/QebWriter.h"

EncodedProject EncodeWithEffects(const Lettrix& font, Surface& picTemp, bool antialiased,
                                 EffectsCut* cut) {
    Lettrix copy(font);
    AdoptShadowDefaults(copy);
    QebWriteOptions options;
    options.RLE = true;
    options.Antialiased = antialiased;
    options.Cut = cut;
    // No retouched bitmaps: both are drawn afresh, with the effects, as the bitmaps are.
    EncodedProject encoded;
    encoded.Bytes = EncodeQebFont(copy, picTemp, options, nullptr);
    encoded.Font = ReadQeb(encoded.Bytes);
    return encoded;
}
