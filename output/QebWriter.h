#pragma once

#include <memory>
#include <string>

#include "model/PixelImage.h"
#include "model/StripEffects.h"

class Lettrix;
class Progress;
class SafeFile;
class Surface;

// What one QEB export is asked to do.
struct QebWriteOptions {
    std::string Path;            // the .qeb file to write or replace
    bool RLE = true;             // run-length encode strip and mask, else store them raw
    bool Antialiased = false;    // normalise smoothed text when the strip and mask are drawn
    std::string BitmapFilename;  // retouched strip, read back for a postprocessed font
    std::string MaskFilename;    // retouched mask, read back for a postprocessed masked font
    // When given, told what the effects of a strip or mask drawn afresh left out.
    EffectsCut* Cut = nullptr;
    // Pixels held in memory (the glyph editor's edits), encoded in place of the strip or mask
    // drawn afresh or read back; they must have the layout's size. Not owned; may be null.
    const PixelImage* Strip = nullptr;
    const PixelImage* Mask = nullptr;
};

// Writes the font as a QEB file: header, character tables, strip and, for a masked font, mask.
// The strip and mask are drawn on picTemp, or loaded into it from the retouched bitmaps when the
// font is postprocessed and those files exist; a postprocessed font's strip or mask drawn afresh
// carries the font's Effects, as the bitmaps for retouching do. The file is built beside the target
// and replaces it only when complete, so a failure leaves the old file as it was. Throws AppError:
// 5 for a name longer than 32 characters, 6 for a value that does not fit its field, file errors as
// they come. progress (may be null) follows the encoding.
void WriteQebFont(Lettrix& font, Surface& picTemp, const QebWriteOptions& options,
                  Progress* progress);

// The same, with the file finished beside its target but not yet in its place: the caller
// commits it together with the files made from it (or drops it, and nothing is written).
std::unique_ptr<SafeFile> WriteQebFontUncommitted(Lettrix& font, Surface& picTemp,
                                                  const QebWriteOptions& options,
                                                  Progress* progress);

// The header and table checks of WriteQebFont on the font as measured, without drawing: throws
// the AppError the writer would for a value that does not fit its field.
void CheckQebFields(Lettrix& font);

// The bytes WriteQebFont writes, built in memory by the same steps; options.Path is not used.
std::string EncodeQebFont(Lettrix& font, Surface& picTemp, const QebWriteOptions& options,
                          Progress* progress);
