// Any effects file is either refused with a reason or read; what is read is within range, writes
// back to the same settings, and built into a small font's strip and mask with the increments
// it proposes, leaves nothing cut off at a cell border.
// Input: one byte of font choices (mask, shadow mask, inverted mask, proposed increments or the
// next byte's), one byte of increments, then the file's text.
#include "FuzzInput.h"
#include "model/EffectIncrements.h"
#include "model/EffectsFile.h"
#include "model/Lettrix.h"
#include "model/StripEffects.h"
#include "support/FakeSurface.h"
#include "support/MeasuringFake.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    EffectSettings effects;
    std::string problem;
    if (!EffectsFile::Decode(text, effects, problem)) {
        FUZZ_CHECK(!problem.empty(), "a refused file gives no reason");
        return 0;
    }
    FUZZ_CHECK(effects.Valid(), "a read file holds values out of range");
    EffectSettings again;
    FUZZ_CHECK(
        EffectsFile::Decode(EffectsFile::Encode(effects), again, problem) && again == effects,
        "written settings do not read back the same");

    static MeasuringFake measuring;
    FakeSurface picTemp;
    Lettrix font;
    font.SetChars("Ab.!");
    font.Postprocessed = true;
    font.Masked = (data[0] & 1) != 0;
    font.ShadowMask = (data[0] & 2) != 0;
    font.InvertMask = (data[0] & 4) == 0;
    font.Effects = effects;
    const bool proposed = (data[0] & 8) == 0;
    if (proposed) {
        ApplyIncrements(font, ProposedIncrements(font, effects));
    } else {
        font.CharWidthInc = static_cast<int16_t>(data[1] % 12);
        font.CharHeightInc = static_cast<int16_t>(data[1] / 12 % 12);
        font.MaskWidthInc = static_cast<int16_t>(data[1] % 5 - 2);
        font.MaskHeightInc = static_cast<int16_t>(data[1] % 7 - 3);
    }
    font.QebGenerateBitmap(picTemp, 1, 1, false);
    const EffectsOutcome strip = ApplyStripEffects(font, effects, picTemp);
    FUZZ_CHECK(!proposed || strip.Clipped == 0, "the proposed increments cut the strip's effects");
    if (font.Masked && font.QebGetMaskWidth() > 0 && font.QebGetMaskHeight() > 0) {
        font.QebGenerateMask(picTemp, 1, 1, false);
        const EffectsOutcome mask = ApplyMaskEffects(font, effects, picTemp);
        FUZZ_CHECK(!proposed || mask.Clipped == 0,
                   "the proposed increments cut the mask's effects");
    }
    return 0;
}
