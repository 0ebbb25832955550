/*
 * Draws a font's strip, and its mask when it has one, into in-memory images, then writes them in a
 * step of their own. DrawBitmaps reuses one surface for its drawings, so the image bytes are taken
 * before the next draw. Only after drawing and target checks succeed are the SafeFiles filled, and
 * they are committed in a last pass.
 */
#include "output/PostprocessBitmaps.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "model/Lettrix.h"
#include "model/ReplaceRule.h"
#include "model/SafeFile.h"
#include "model/StripEffects.h"
#include "model/Surface.h"
#include "output/ExportableSize.h"

namespace {

constexpr const char* kSource = "GeneratePostprocessBitmaps";

using Draw = void (Lettrix::*)(Surface&, int16_t, int16_t, bool);
using Apply = EffectsOutcome (*)(const Lettrix&, const EffectSettings&, Surface&);

struct DrawnFile {
    std::string path;
    std::string bytes;
};

// Gives back what the effects left out of the whole strip (or mask).
EffectsOutcome DrawBitmaps(Lettrix& font, Draw draw, Apply apply, Surface& picTemp,
                           const std::string& name, int count, bool antialiased,
                           std::vector<DrawnFile>& files) {
    const auto c = static_cast<int16_t>(count);
    // A count of 3 gives parts 1, 2 and 3; a count of 1 gives just the whole bitmap.
    if (c > 1) {
        for (int16_t k = 1; k <= c; ++k) {
            (font.*draw)(picTemp, c, k, antialiased);
            // The outcome for a part is dropped; only the whole drawing below reports what was
            // left out.
            apply(font, font.Effects, picTemp);
            const std::string part = PartBitmapName(name, k);
            files.push_back({part, picTemp.ImageBytes(part)});
        }
    }
    (font.*draw)(picTemp, 1, 1, antialiased);
    const EffectsOutcome outcome = apply(font, font.Effects, picTemp);
    files.push_back({name, picTemp.ImageBytes(name)});
    return outcome;
}

}  // namespace

EffectsCut GeneratePostprocessBitmaps(Lettrix& font, Surface& picTemp, const ExportNames& names,
                                      int count, bool antialiased) {
    // Bitmaps at a size the export refuses would be retouched in vain.
    ExportableSize::RefuseTooLarge(font);
    std::vector<DrawnFile> files;
    EffectsCut cut;
    cut.Strip = DrawBitmaps(font, &Lettrix::QebGenerateBitmap, &ApplyStripEffects, picTemp,
                            names.Bitmap, count, antialiased, files);
    // For a font without a mask, cut.Mask keeps its default value.
    if (font.Masked) {
        cut.Mask = DrawBitmaps(font, &Lettrix::QebGenerateMask, &ApplyMaskEffects, picTemp,
                               names.Mask, count, antialiased, files);
    }
    for (const DrawnFile& file : files) {
        RefuseUnreplaceable(file.path, {font.Filename()}, kSource);
    }
    // The objects stay alive here until the loop below commits them. Committing inside this loop
    // would replace early files before a later one had been written.
    std::vector<std::unique_ptr<SafeFile>> written;
    for (const DrawnFile& file : files) {
        written.push_back(std::make_unique<SafeFile>(file.path, kSource));
        written.back()->Write(file.bytes);
        written.back()->Finish();
    }
    for (const auto& file : written) {
        file->Commit();
    }
    return cut;
}
