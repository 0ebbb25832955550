#pragma once

#include <string>

#include "output/ExportNames.h"
#include "output/QebReader.h"
#include "output/QebWriter.h"

class Lettrix;
class Progress;
class Surface;

// The antialiasing Export assumes when the user says nothing: detected for a masked
// postprocessed font (its retouched mask was drawn from smoothed text), else off.
bool ExportAntialiased(Lettrix& font, Surface& picTemp);

// The options of an export with the given retouched bitmaps (names.Bitmap, names.Mask; the
// file name is not used) and encoding, antialiasing as ExportAntialiased says.
QebWriteOptions ExportOptions(Lettrix& font, Surface& picTemp, const ExportNames& names, bool rle);

// A project encoded in memory as Export writes it, and the font decoded from those bytes.
struct EncodedProject {
    std::string Bytes;
    QebFont Font;
};

// Encodes the open project exactly as Export would write it with these names and encoding:
// for a postprocessed font the retouched bitmaps are read back where they exist, anything
// else is drawn afresh. Failures throw AppError, as the export would report them.
EncodedProject EncodeProject(Lettrix& font, Surface& picTemp, const ExportNames& names, bool rle,
                             Progress* progress = nullptr);
